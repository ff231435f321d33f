#include "plotter/sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/support/randomexpression.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

class Sampling : public ::testing::Test {
  protected:
    Definition Explicit(std::u16string expression, std::u16string count = u"500") {
        Definition d;
        d.FunExpr = std::move(expression);
        d.PointCount = std::move(count);
        return d;
    }
    Definition Bounded(Definition d, std::u16string lower, std::u16string upper) {
        d.CustomInterval = true;
        d.Lower = std::move(lower);
        d.Upper = std::move(upper);
        return d;
    }
    Definition Parametric(Definition d, std::u16string x) {
        d.Parametric = true;
        d.FunExprX = std::move(x);
        return d;
    }
    SampleOutcome Define(const Definition& d, bool polar = false) {
        return sampler.Define(d, visible, polar, record, {});
    }

    bool degrees = false;
    AngleQuestion isDegrees = [this] { return degrees ? AngleUnit::Degrees : AngleUnit::Radians; };
    testing::RecordingSink sink;
    Evaluator evaluator{sink, isDegrees};
    Sampler sampler{evaluator, isDegrees, sink};
    UserWindow visible{-5, -5, 10, 10};
    PlotFunction record;
};

TEST_F(Sampling, SquareOverTheVisibleRange) {
    ASSERT_EQ(Define(Explicit(u"A^2")), SampleOutcome::Complete);
    EXPECT_EQ(record.PointCount(), 500);
    EXPECT_EQ(static_cast<int>(record.XValues.size()), 500);
    EXPECT_EQ(record.XStart, -5);
    EXPECT_EQ(record.XEnd, 5);
    EXPECT_NEAR(record.XValues[1] - record.XValues[0], 10.0 / 499, 1e-14);
    EXPECT_NEAR(record.XValues[499], 5, 1e-12);
    EXPECT_NEAR(record.YMax, 25, 1e-9);
    EXPECT_NEAR(record.YMin, 0, 1e-3);
    EXPECT_EQ(record.FunExpr, u"A^2");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Sampling, CustomBoundsAreExcluded) {
    ASSERT_EQ(Define(Bounded(Explicit(u"A"), u"0", u"2*3.1415926")), SampleOutcome::Complete);
    EXPECT_DOUBLE_EQ(record.XStart, 0.0001);
    EXPECT_DOUBLE_EQ(record.XEnd, 6.2830852);
}

TEST_F(Sampling, BoundsTheWrongWayRoundStillRunUpwards) {
    ASSERT_EQ(Define(Bounded(Explicit(u"A", u"3"), u"2", u"0")), SampleOutcome::Complete);
    EXPECT_DOUBLE_EQ(record.XValues[0], 2.0001);
    // From XStart 2.0001 up to 2.0001 + |-0.0001 - 2.0001|.
    EXPECT_DOUBLE_EQ(record.XValues[2], 2.0001 + 2 * 1.0001);
}

TEST_F(Sampling, ParametricParabola) {
    const Definition d = Parametric(Bounded(Explicit(u"A^2", u"200"), u"-3", u"3"), u"A");
    ASSERT_EQ(Define(d), SampleOutcome::Complete);
    EXPECT_EQ(record.FunExprX, u"A");
    EXPECT_EQ(record.FunExpr, u"A^2");
    EXPECT_DOUBLE_EQ(record.XStart, -3 + 0.0000001);
    EXPECT_NEAR(record.XTMax, 3 - 0.0000001, 1e-12);
    EXPECT_EQ(record.XEnd, record.XTMax);
    for (int i : {0, 56, 199})
        EXPECT_NEAR(record.YValues[i], record.XValues[i] * record.XValues[i], 1e-9);
    EXPECT_NEAR(record.YMax, 9, 1e-5);
}

TEST_F(Sampling, PolarCircleInDegrees) {
    degrees = true;
    ASSERT_EQ(Define(Bounded(Explicit(u"1", u"361"), u"0", u"360"), true), SampleOutcome::Complete);
    for (int i = 0; i < record.PointCount(); ++i) {
        EXPECT_NEAR(std::hypot(record.XValues[i], record.YValues[i]), 1, 1e-12);
    }
    EXPECT_NEAR(record.XValues[90], 0, 1e-5);  // about 90 degrees
    EXPECT_NEAR(record.YValues[90], 1, 1e-5);
    EXPECT_EQ(record.YMax, 1);
}

TEST_F(Sampling, PolarCircleInGradiansWithAQuestionPassedAsATemporary) {
    // The sampler keeps its own copy of the question: the lambda here is gone after this line.
    Sampler gradians{evaluator, [] { return AngleUnit::Gradians; }, sink};
    ASSERT_EQ(
        gradians.Define(Bounded(Explicit(u"1", u"401"), u"0", u"400"), visible, true, record, {}),
        SampleOutcome::Complete);
    EXPECT_NEAR(record.XValues[100], 0, 1e-5);  // about 100 gradians
    EXPECT_NEAR(record.YValues[100], 1, 1e-5);
    EXPECT_NEAR(record.XValues[200], -1, 1e-5);
}

TEST_F(Sampling, PolarAngleFollowsTheEvaluatorsUnit) {
    // The curve's own trigonometry and the conversion use one answer.
    degrees = false;
    ASSERT_EQ(Define(Bounded(Explicit(u"1", u"3"), u"0", u"3.14159265358979"), true),
              SampleOutcome::Complete);
    EXPECT_NEAR(record.XValues[1], std::cos(3.14159265358979 / 2), 1e-6);
    EXPECT_NEAR(record.YValues[1], 1, 1e-6);
}

TEST_F(Sampling, AnUndefinedSampleIsAGapWithoutAMessage) {
    // 1/A with a sample on 0: the curve breaks there and goes on.
    visible = {-1, -5, 2, 10};
    ASSERT_EQ(Define(Explicit(u"1/A", u"5")), SampleOutcome::Gaps);
    ASSERT_EQ(record.PointCount(), 5);
    EXPECT_EQ(static_cast<int>(record.XValues.size()), 5);
    EXPECT_EQ(record.XValues[2], 0);
    EXPECT_TRUE(std::isnan(record.YValues[2]));
    EXPECT_DOUBLE_EQ(record.YValues[1], -2);
    EXPECT_DOUBLE_EQ(record.YValues[3], 2);
    EXPECT_EQ(record.YMin, -2);
    EXPECT_EQ(record.YMax, 2);
    EXPECT_TRUE(HasGaps(record));
    EXPECT_TRUE(sink.messages.empty());
}

struct DomainCase {
    const char* name;
    const char16_t* expression;
    double firstDefinedX;  // the samples run over the standard window, -10 to 10
    double lastDefinedX;
};

class DefinedParts : public Sampling, public ::testing::WithParamInterface<DomainCase> {};

TEST_P(DefinedParts, AreDrawnOnTheStandardWindow) {
    const DomainCase& c = GetParam();
    visible = {-10, -5, 20, 10};
    ASSERT_EQ(Define(Explicit(c.expression, u"2001")), SampleOutcome::Gaps);
    EXPECT_TRUE(sink.messages.empty());
    int first = -1, last = -1;
    for (int i = 0; i < record.PointCount(); ++i) {
        if (!SampleDefined(record.XValues[i], record.YValues[i])) continue;
        if (first < 0) first = i;
        last = i;
        EXPECT_GE(record.YValues[i], record.YMin);
        EXPECT_LE(record.YValues[i], record.YMax);
    }
    ASSERT_GE(first, 0);
    EXPECT_NEAR(record.XValues[first], c.firstDefinedX, 0.011);
    EXPECT_NEAR(record.XValues[last], c.lastDefinedX, 0.011);
    EXPECT_TRUE(std::isfinite(record.YMax));
    EXPECT_TRUE(std::isfinite(record.YMin));
}

INSTANTIATE_TEST_SUITE_P(Domains, DefinedParts,
                         ::testing::Values(DomainCase{"Logarithm", u"ln(A)", 0.01, 10},
                                           DomainCase{"HalfPower", u"A^0.5", 0, 10},
                                           DomainCase{"SquareRootKey", u"Ax1/2", 0, 10},
                                           DomainCase{"ArcSine", u"arcsin(A)", -1, 1}),
                         [](const ::testing::TestParamInfo<DomainCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Sampling, NoDefinedSampleShowsTheEnginesMessageOnceAndChangesNothing) {
    ASSERT_EQ(Define(Explicit(u"A")), SampleOutcome::Complete);
    const PlotFunction before = record;
    EXPECT_EQ(Define(Explicit(u"ln(A-10)")), SampleOutcome::Undefined);
    EXPECT_EQ(record, before);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"无效的过程调用或参数"});
}

TEST_F(Sampling, ParametricSampleIsDefinedWhereBothPassesAre) {
    visible = {-1, -5, 2, 10};  // samples -1, -0.5, 0, 0.5, 1
    // x fails at the third sample, y at the second.
    const Definition d = Parametric(Explicit(u"1/(A+0.5)", u"5"), u"1/A");
    ASSERT_EQ(Define(d), SampleOutcome::Gaps);
    ASSERT_EQ(record.PointCount(), 5);
    EXPECT_DOUBLE_EQ(record.XValues[0], -1);
    EXPECT_DOUBLE_EQ(record.YValues[0], -2);
    EXPECT_FALSE(SampleDefined(record.XValues[1], record.YValues[1]));
    EXPECT_FALSE(SampleDefined(record.XValues[2], record.YValues[2]));
    EXPECT_DOUBLE_EQ(record.XValues[3], 2);
    EXPECT_DOUBLE_EQ(record.YValues[3], 1);
    // The extremes and XTMax are over the defined samples only.
    EXPECT_DOUBLE_EQ(record.YMax, 1);
    EXPECT_DOUBLE_EQ(record.YMin, -2);
    EXPECT_DOUBLE_EQ(record.XEnd, 2);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Sampling, SubstitutionLimitIsAnOverflow) {
    std::u16string longText = u"A";
    for (int i = 0; i < 59; ++i)
        longText += u"+A";  // 60 A's of "(-5)" each: over 255
    EXPECT_THROW(sampler.EvaluateAtX(longText, -5), NumberFailure);
    ASSERT_EQ(Define(Explicit(longText)), SampleOutcome::Undefined);
    EXPECT_EQ(record.PointCount(), 0);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"溢出"});
    // At the limit itself it still evaluates.
    EXPECT_NO_THROW(sampler.EvaluateAtX(std::u16string(255, u'1'), 0));
    EXPECT_THROW(sampler.EvaluateAtX(std::u16string(256, u'1'), 0), NumberFailure);
}

TEST_F(Sampling, EvaluateAtXWritesTheNumberInBrackets) {
    EXPECT_EQ(sampler.EvaluateAtX(u"A^2", -0.5), u"0.25");
    EXPECT_EQ(sampler.EvaluateAtX(u"A*1E+07", 0.0000001), u"1");
    EXPECT_EQ(sampler.EvaluateAtX(u"A-A", 3), u"0");
}

TEST_F(Sampling, FailedBoundOrCountLeavesTheRecordWhole) {
    ASSERT_EQ(Define(Explicit(u"A")), SampleOutcome::Complete);
    const PlotFunction before = record;
    EXPECT_EQ(Define(Bounded(Explicit(u"A^3"), u"1/0", u"2")), SampleOutcome::Refused);
    EXPECT_EQ(Define(Bounded(Explicit(u"A^3"), u"0", u"")), SampleOutcome::Refused);
    for (const char16_t* count : {u"1", u"40000", u"abc", u""}) {
        EXPECT_EQ(Define(Explicit(u"A^3", count)), SampleOutcome::Refused) << ToUtf8(count);
    }
    EXPECT_EQ(record, before);
    EXPECT_EQ(sink.messages.back(), ToUtf8(kPointCountMessage));
}

TEST_F(Sampling, ProgressInHundredthsAndStop) {
    std::vector<int> seen;
    const auto record_progress = [&seen](int h) {
        seen.push_back(h);
        return true;
    };
    PlotFunction f;
    f.FunExpr = std::u16string(u"A");
    f.XStart = 0;
    f.XEnd = 1;
    f.Resize(50);  // fewer than 100 points: every sample is a whole hundredth
    EXPECT_EQ(sampler.SampleFunction(f, record_progress), 50);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 50);
    seen.clear();
    f.Resize(1000);
    sampler.SampleFunction(f, record_progress);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    ASSERT_EQ(Define(Explicit(u"A")), SampleOutcome::Complete);
    const PlotFunction before = record;
    int calls = 0;
    EXPECT_EQ(sampler.Define(Explicit(u"A^2"), visible, false, record, [](int) { return false; }),
              SampleOutcome::Stopped);
    EXPECT_EQ(record, before);
    // Stopped after nine samples: those nine are kept to be drawn.
    EXPECT_EQ(sampler.Define(Explicit(u"A^2"), visible, false, record,
                             [&calls](int) { return ++calls < 10; }),
              SampleOutcome::Partial);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(record.PointCount(), 9);
    EXPECT_EQ(record.FunExpr, u"A^2");
}

// Runs go through the compiled definition: the samples, the messages and where a run stops must
// be those of the evaluator working alone, sample after sample.
struct AheadCase {
    const char16_t* expression;
    double from, to;
    int16_t count;
    bool degrees;
    int stopAfter;  // the progress callback stops the run after this many samples (0: never)
};

void PrintTo(const AheadCase& c, std::ostream* os) {
    *os << ToUtf8(c.expression) << " from " << c.from << " to " << c.to;
}

class SamplingAhead : public ::testing::TestWithParam<AheadCase> {};

// The run of `c` through the sampler against the evaluator alone, sample after sample.
void ExpectSamplingAsTheEvaluatorAlone(const AheadCase& c) {
    const AngleQuestion question = [&c] {
        return c.degrees ? AngleUnit::Degrees : AngleUnit::Radians;
    };
    testing::RecordingSink aloneSink, sampledSink;
    Evaluator alone(aloneSink, question), sampled(sampledSink, question);

    std::vector<double> xs, ys;
    Sampler one(alone, question, aloneSink);
    const double step = (c.to - c.from) / (c.count - 1);
    double x = c.from;
    for (int i = 1; i <= c.count; ++i, x += step) {
        xs.push_back(x);
        try {
            ys.push_back(ParseNumber(one.EvaluateAtX(c.expression, x)));
        } catch (const NumberFailure&) {
            ys.push_back(std::nan(""));  // a gap
        }
        if (i == c.stopAfter) break;
    }

    PlotFunction f;
    f.FunExpr = c.expression;
    f.XStart = c.from;
    f.XEnd = c.to;
    f.Resize(c.count);
    int calls = 0;
    Sampler sampler(sampled, question, sampledSink);
    const int taken =
        sampler.SampleFunction(f, [&](int) { return c.stopAfter == 0 || calls++ < c.stopAfter; });
    ASSERT_EQ(taken, static_cast<int>(ys.size()));
    for (int i = 0; i < taken; ++i) {
        ASSERT_EQ(f.XValues[i], xs[i]) << i;
        if (std::isnan(ys[i])) {
            ASSERT_TRUE(std::isnan(f.YValues[i])) << i;
        } else {
            ASSERT_EQ(f.YValues[i], ys[i]) << i;
        }
    }
    // The samples where the function is undefined are gaps: no message of the run reaches the
    // window's sink, and the first failure's message is the evaluator's.
    EXPECT_TRUE(sampledSink.messages.empty());
    EXPECT_EQ(ToUtf8(sampler.FirstFailure()),
              aloneSink.messages.empty() ? std::string() : aloneSink.messages.front());
}

TEST_P(SamplingAhead, GivesWhatTheEvaluatorAloneGives) {
    ExpectSamplingAsTheEvaluatorAlone(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SamplingAhead,
    ::testing::Values(AheadCase{u"sin(A)*A^2+ln(abs(A)+1)", -10, 10, 2000, false, 0},
                      // x = 0 is sample 601: division by zero leaves a gap there.
                      AheadCase{u"1/A", -600, 600, 1201, false, 0},
                      AheadCase{u"A", -10, 10, 2000, false, 0},
                      AheadCase{u"tan(A)", 0, 1000, 1001, true, 0},
                      AheadCase{u"A^2", -10, 10, 2000, false, 1500},
                      AheadCase{u"A^200", -100, 100, 2001, false, 0},
                      AheadCase{u"sin(A)+arcsin(A/1000)", -999, 999, 1999, true, 0},
                      // Outside the domains, on their edges and across them.
                      AheadCase{u"ln(A)", -10, 10, 2001, false, 0},
                      AheadCase{u"log(A)*2+1", -10, 10, 2000, false, 0},
                      AheadCase{u"A^0.5", -10, 10, 2001, false, 0},
                      AheadCase{u"Ax1/2+Ax1/y2", -10, 10, 2001, false, 0},
                      AheadCase{u"arcsin(A)", -2, 2, 2001, false, 0},
                      AheadCase{u"arccos(A/2)", -4, 4, 2001, true, 0},
                      AheadCase{u"1/(A-1)+ln(A)", -2, 2, 2001, false, 0},
                      AheadCase{u"ln(A)+1/(A+1)", -2, 2, 2001, false, 0},
                      AheadCase{u"ln(A)", -10, 10, 2001, false, 700}));

// Random texts of every operation, nested, over random ranges in either unit, many of them
// undefined in places: the sampler gives what the evaluator alone gives, gaps included.
TEST(SamplingRandomTexts, GiveWhatTheEvaluatorAloneGives) {
    std::mt19937 random(3003);
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    for (int trial = 0; trial < 300; ++trial) {
        const std::u16string text = testing::RandomExpression(random);
        if (text.find(u'A') == std::u16string::npos) continue;
        const double from = std::uniform_real_distribution<double>(-20, 5)(random);
        const double to = from + std::uniform_real_distribution<double>(0.1, 30)(random);
        const AheadCase c{text.c_str(), from, to, static_cast<int16_t>(50 + pick(400)),
                          pick(2) == 0, 0};
        SCOPED_TRACE(ToUtf8(text) + (c.degrees ? " in degrees" : " in radians") + " from " +
                     std::to_string(from) + " to " + std::to_string(to));
        ExpectSamplingAsTheEvaluatorAlone(c);
    }
}

}  // namespace
}  // namespace quorvane::plotter

// "导函数" through the algebra module: where the text converts, the derived curve is an ordinary
// curve of the exact derivative's text, sampled as any curve is; elsewhere the central difference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "algebra/exactformmodule.h"
#include "analysis/expressionfunction.h"
#include "engine/utf.h"
#include "plotter/curvelist.h"
#include "plotter/derivative.h"
#include "plotter/sampler.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

struct ExactCase {
    const char* name;
    const char16_t* expression;
    int order;
    std::function<double(double)> analytic;
    double from, to;
};

void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.name;
}

std::u16string Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

class ExactDerivatives : public ::testing::TestWithParam<ExactCase> {
  protected:
    // The curve of `expression` over [from, to], as the definition dialog defines it.
    Curve Parent(const ExactCase& c) {
        Curve curve;
        curve.definition.FunExpr = c.expression;
        curve.definition.CustomInterval = true;
        curve.definition.Lower = Ascii(std::to_string(c.from));
        curve.definition.Upper = Ascii(std::to_string(c.to));
        curve.definition.PointCount = u"2000";
        Sampler sampler(evaluator, radians, sink);
        const SampleOutcome outcome =
            sampler.Define(curve.definition, visible, false, curve.record, {});
        EXPECT_TRUE(outcome == SampleOutcome::Complete || outcome == SampleOutcome::Gaps);
        return curve;
    }
    // f′ (order 1) or f″ (order 2, "导函数" twice).
    Curve Derived(const ExactCase& c, const DerivativeText& text) {
        Curve curve = Parent(c);
        for (int i = 0; i < c.order; ++i)
            curve = DerivedCurve(curve, text, evaluator, radians, visible);
        return curve;
    }

    algebra::ExactFormModule module;
    DerivativeText exact = [this](std::u16string_view text, AngleUnit unit, int order) {
        return module.Derivative(text, unit, order);
    };
    AngleQuestion radians = [] { return AngleUnit::Radians; };
    testing::RecordingSink sink;
    Evaluator evaluator{sink, radians};
    UserWindow visible{-10, -10, 20, 20};
};

TEST_P(ExactDerivatives, AreOrdinaryCurvesOfTheDerivativeAgreeingWithTheAnalyticOne) {
    ASSERT_TRUE(module.Available());
    const ExactCase& c = GetParam();
    const Curve derived = Derived(c, exact);
    // Drawn from its own text, as a curve the user typed, dashed in the parent's colour.
    EXPECT_EQ(derived.derivative, 0);
    EXPECT_TRUE(derived.dashed);
    EXPECT_EQ(derived.record.FunExpr, derived.definition.FunExpr);
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> sample(0, derived.record.PointCount() - 1);
    for (int i = 0; i < 200; ++i) {
        const int at = sample(random);
        const double x = derived.record.XValues[at], y = derived.record.YValues[at];
        const double expected = c.analytic(x);
        // The engine's 15 digits, not a difference quotient's 7.
        EXPECT_NEAR(y, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
            << ToUtf8(derived.definition.FunExpr) << " at " << x;
    }
}

const ExactCase kExact[] = {
    {"CubicSecond", u"A^3/8-A", 2, [](double x) { return 0.75 * x; }, -10, 10},
    {"CubicFirst", u"A^3/8-A", 1, [](double x) { return 3 * x * x / 8 - 1; }, -10, 10},
    {"Sine", u"sin(A)", 1, [](double x) { return std::cos(x); }, -10, 10},
    {"SineSecond", u"sin(A)", 2, [](double x) { return -std::sin(x); }, -10, 10},
    {"Exponential", u"ex(A)", 1, [](double x) { return std::exp(x); }, -5, 5},
    {"NaturalLog", u"ln(A)", 1, [](double x) { return 1 / x; }, 0.1, 10},
    {"SquareRoot", u"A^0.5", 1, [](double x) { return 0.5 / std::sqrt(x); }, 0.1, 10},
    {"Product", u"A*cos(A)", 1, [](double x) { return std::cos(x) - x * std::sin(x); }, -10, 10},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactDerivatives, ::testing::ValuesIn(kExact),
                         [](const ::testing::TestParamInfo<ExactCase>& p) {
                             return std::string(p.param.name);
                         });

// "切线" at a point: the point and the slope to the engine's 15 digits where the derivative's
// text converts, against the analytic tangent; on a curve already derived, the tangent to f′.
// Without the module the central difference gives the slope to its 1E-7.
TEST_P(ExactDerivatives, TheTangentIsTheAnalyticOne) {
    ASSERT_TRUE(module.Available());
    const ExactCase& c = GetParam();
    Curve curve = Parent(c);
    // The graph of f for order 1, of f′ for order 2: its slope is the case's analytic function.
    if (c.order == 2) curve = DerivedCurve(curve, exact, evaluator, radians, visible);
    const Curve numericParent =
        c.order == 2 ? DerivedCurve(Parent(c), nullptr, evaluator, radians, visible) : Parent(c);
    analysis::ExpressionFunction graph(curve.definition.FunExpr, radians);
    std::mt19937 random(31);
    std::uniform_real_distribution<double> point(c.from, c.to);
    for (int i = 0; i < 50; ++i) {
        const double x0 = point(random);
        const std::optional<TangentPoint> at = TangentAt(curve, x0, exact, radians);
        ASSERT_TRUE(at) << x0;
        const double slope = c.analytic(x0);
        EXPECT_NEAR(at->slope, slope, 1e-12 * std::max(1.0, std::fabs(slope))) << x0;
        const std::optional<double> y = graph(x0);
        ASSERT_TRUE(y);
        EXPECT_EQ(at->y, *y) << x0;
        const std::optional<TangentPoint> numeric = TangentAt(numericParent, x0, nullptr, radians);
        ASSERT_TRUE(numeric) << x0;
        EXPECT_NEAR(numeric->slope, slope, 1e-7 * std::max(1.0, std::fabs(slope))) << x0;
    }
}

TEST_F(ExactDerivatives, ATangentWhereTheFunctionIsUndefinedIsNone) {
    ASSERT_TRUE(module.Available());
    Curve curve;
    curve.definition.FunExpr = u"ln(A)";
    for (const DerivativeText& text : {exact, DerivativeText()}) {
        EXPECT_FALSE(TangentAt(curve, -1.0, text, radians));
        EXPECT_FALSE(TangentAt(curve, 0.0, text, radians));
        ASSERT_TRUE(TangentAt(curve, 2.0, text, radians));
    }
    // The slope 1/A exactly: 0.5 at 2.
    EXPECT_EQ(TangentAt(curve, 2.0, exact, radians)->slope, 0.5);
}

TEST_F(ExactDerivatives, TheCubicsSecondDerivativeIsExactlyThreeQuartersOfA) {
    ASSERT_TRUE(module.Available());
    const Curve second = Derived(kExact[0], exact);
    EXPECT_EQ(ToUtf8(second.definition.FunExpr), "3*A/4");
    // Every sample to the engine's 15 digits: no difference quotient's error at all.
    for (int i = 0; i < second.record.PointCount(); ++i) {
        const double expected = 0.75 * second.record.XValues[i];
        EXPECT_NEAR(second.record.YValues[i], expected, 1e-14 * std::max(1.0, std::fabs(expected)));
    }
}

TEST_F(ExactDerivatives, ConcatenatedTextFallsBackToTheCentralDifference) {
    ASSERT_TRUE(module.Available());
    // "2sin(A)" is the engine's concatenation: no exact form, so the numeric derivative.
    const ExactCase c{"Concatenated", u"2sin(A)", 1, nullptr, -10, 10};
    EXPECT_EQ(module.Derivative(c.expression, AngleUnit::Radians, 1), std::nullopt);
    const Curve derived = Derived(c, exact);
    EXPECT_EQ(derived.derivative, 1);
    EXPECT_EQ(derived.definition.FunExpr, c.expression);
    // The same samples as with no module at all.
    const Curve numeric = Derived(c, nullptr);
    EXPECT_EQ(derived.record, numeric.record);
}

TEST_F(ExactDerivatives, TextsTheReaderDoesNotTakeHaveNone) {
    ASSERT_TRUE(module.Available());
    for (const char16_t* text : {u"", u"A+", u"sin(A)#", u"B*A"})
        EXPECT_EQ(module.Derivative(text, AngleUnit::Radians, 1), std::nullopt) << ToUtf8(text);
    // In degrees the printed cos would be read in degrees again.
    EXPECT_EQ(module.Derivative(u"sin(A)", AngleUnit::Degrees, 1), std::nullopt);
    EXPECT_NE(module.Derivative(u"A^2", AngleUnit::Degrees, 1), std::nullopt);
}

}  // namespace
}  // namespace quorvane::plotter

#include "engine/compiled.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "engine/operations.h"
#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane {
namespace {

TEST(ReadBack, IsWhatTheWrittenTextReadsAsAndWrittenLengthItsLength) {
    std::mt19937_64 random(20261225);
    std::vector<double> values = {1e-5,
                                  9.99999999999999e-6,
                                  1e15,
                                  999999999999999.5,
                                  0.1,
                                  1.0 / 3.0,
                                  2.5,
                                  123456789012345.6,
                                  1e-4,
                                  0.000099999999999999,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min()};
    for (int i = 0; i < 200000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 120)));
        // Next to the halfway points of the 15-digit rounding, in decimal and in binary.
        const auto digits =
            static_cast<double>(random() % 900'000'000'000'000 + 100'000'000'000'000);
        const int exponent = static_cast<int>(random() % 20);
        values.push_back((digits * 10 + 5) / std::pow(10.0, exponent + 1));
        values.push_back(std::ldexp(digits + 0.5, -static_cast<int>(random() % 70)));
    }
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        for (const double signed_ : {v, -v}) {
            const std::optional<double> expected = TryParseNumber(FormatNumber(signed_).View());
            const double read = ReadBack(signed_);
            const std::optional<double> got =
                std::isnan(read) ? std::nullopt : std::optional<double>(read);
            ASSERT_EQ(WrittenLength(signed_), FormatNumber(signed_).size) << signed_;
            ASSERT_EQ(got.has_value(), expected.has_value()) << signed_;
            if (got) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(*got),
                          std::bit_cast<std::uint64_t>(*expected))
                    << signed_;
            }
        }
    }
}

// Expressions from the engine's vocabulary, mostly in the shapes the program models, some not.
class ExpressionMaker {
  public:
    explicit ExpressionMaker(std::uint32_t seed) : random_(seed) {}

    std::string Make() {
        if (Chance(10)) return Junk();
        return Sum(0);
    }

    bool Chance(int percent) { return Below(100) < static_cast<unsigned>(percent); }
    unsigned Below(unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random_);
    }
    template <typename T, std::size_t N>
    const T& Pick(const T (&list)[N]) {
        return list[Below(N)];
    }

  private:
    std::string Sum(int depth) {
        std::string text = Chance(15) ? "-" : "";
        text += Operand(depth);
        const unsigned more = Below(depth == 0 ? 4 : 3);
        for (unsigned i = 0; i < more; ++i) {
            static const char* const binary[] = {"+", "-", "*", "/", "^", "x1/y", "+", "*"};
            text += Pick(binary);
            if (Chance(12)) text += "-";
            text += Operand(depth);
        }
        return text;
    }

    std::string Operand(int depth) {
        std::string text;
        if (Chance(35)) {
            static const char* const prefix[] = {"sin",    "cos",    "tan",    "ctg",    "ln",
                                                 "log",    "abs",    "arcsin", "arccos", "arctan",
                                                 "arcctg", "arclog", "ex"};
            text += Pick(prefix);
        }
        text += Atom(depth);
        if (Chance(15)) text += "!";
        if (Chance(20)) {
            static const char* const postfix[] = {"x2", "x-1", "x1/2"};
            text += Pick(postfix);
        }
        return text;
    }

    std::string Atom(int depth) {
        const unsigned kind = Below(depth < 3 ? 10 : 7);
        if (kind < 4) return "A";
        if (kind < 7) {
            static const char* const numbers[] = {"0", "1", "2", "3", "0.5", "10", "90", "100",
                                                  "180", "45", "1.5", "200", "0.001", "7",
                                                  // typed otherwise than written
                                                  "0.50", "007", "5.", ".5", "2.500",
                                                  "10000001000551615", "0.12345678901234567"};
            return Pick(numbers);
        }
        std::string group(1, '(');
        group += Sum(depth + 1);
        group += ')';
        return group;
    }

    // Anything over the engine's alphabet, which the program must refuse or get right.
    std::string Junk() {
        static const char* const pieces[] = {
            "A",  "(",   ")",      "-", "--",   "+",   "*",  "/",   "^",    "!",
            "2",  "0.5", ".",      "E", "1E+5", "sin", "x2", "x-1", "x1/y", "x1/2",
            "ex", "ln",  "arcsin", "~", "$",    "#",   " ",  "3",   "e",    "x"};
        std::string text;
        const unsigned length = 1 + Below(10);
        for (unsigned i = 0; i < length; ++i)
            text += Pick(pieces);
        return text;
    }

    std::mt19937 random_;
};

std::vector<double> SampleValues(std::mt19937& random) {
    std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 90.0, -90.0, 100.0, 180.0, 45.0, 3.14159265358979, 1e-5,
        -1e-5, 1e15, -1e15, 1e-300, 1e300, -1e-320, 170.0, 171.0, 2.0, -2.0,
        std::numeric_limits<double>::max(), 1e-4, 0.1,
        // next to the ends of the arcsine's and the arccosine's domain
        1.0000000000000002, -1.0000000000000002, 0.9999999999999999, -0.9999999999999999};
    std::uniform_real_distribution<double> small(-10.0, 10.0);
    std::uniform_real_distribution<double> exponent(-20.0, 20.0);
    for (int i = 0; i < 12; ++i) {
        values.push_back(small(random));
        values.push_back(std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1));
    }
    return values;
}

// The registers written, bit for bit (-0 is not 0), "-" for one not written.
std::string Written(const RegisterWrites& writes) {
    std::string text;
    for (const std::optional<double>& value :
         {writes.OperandX, writes.OperandY, writes.ResultValue}) {
        text += value ? FormatDoubleUtf8(*value, 17) + "/" +
                            std::to_string(std::bit_cast<std::uint64_t>(*value))
                      : "-";
        text += ' ';
    }
    for (const std::optional<int>& length : {writes.LeftOperandLength, writes.RightOperandLength})
        text += (length ? std::to_string(*length) : "-") + " ";
    return text;
}

// Whether the program of `expression`, if it compiles, gives at each sample value, in each unit,
// what the text engine gives for the substituted text: result text, messages and registers.
bool SameAsTextEngine(const std::string& expression, std::mt19937& random, long& modelled,
                      long& samples) {
    const std::optional<CompiledExpression> program = Compile(FromUtf8(expression));
    if (!program) return false;
    for (const AngleUnit unit : {AngleUnit::Radians, AngleUnit::Degrees, AngleUnit::Gradians}) {
        const AngleQuestion question = [unit] { return unit; };
        testing::RecordingSink textSink, programSink, valueSink;
        Evaluator text(textSink, question), viaProgram(programSink, question),
            valueOnly(valueSink, question);
        for (const double a : SampleValues(random)) {
            const std::size_t messagesBefore = textSink.messages.size();
            const Evaluation expected = text.Evaluate(program->Substituted(a));
            const std::optional<double> alone = program->Value(a, question);
            if (alone) ++modelled;
            // A sample is the value, or undefined (NaN) only where the text engine fails with a
            // message and gives no number.
            const std::optional<double> sample = program->Sample(a, question);
            if (alone) {
                EXPECT_TRUE(sample && std::bit_cast<std::uint64_t>(*sample) ==
                                          std::bit_cast<std::uint64_t>(*alone))
                    << expression;
            } else if (sample) {
                EXPECT_TRUE(std::isnan(*sample)) << expression;
                std::u16string result = expected.text;
                EXPECT_NE(IsNumberText(result), kYes) << expression << " at " << a;
                EXPECT_GT(textSink.messages.size(), messagesBefore) << expression << " at " << a;
            }
            // Two lanes give each what it gives alone.
            std::array<CompiledExpression::Outcome, CompiledExpression::kLanes> lanes;
            std::array<double, CompiledExpression::kLanes> both;
            both.fill(a);
            both[0] = -a;
            program->EvaluateLanes(both, question, lanes);
            EXPECT_EQ(lanes.back().modelled, alone.has_value()) << expression;
            // Without the registers, one value or a row of lanes at a time, the same values.
            std::array<std::optional<double>, CompiledExpression::kLanes> values;
            program->ValueLanes(both, question, values);
            std::array<std::optional<double>, CompiledExpression::kLanes> sampled;
            program->SampleLanes(both, question, sampled);
            for (std::size_t k = 0; k < sampled.size(); ++k) {
                const std::optional<double> single = program->Sample(both[k], question);
                EXPECT_EQ(sampled[k].has_value(), single.has_value()) << expression;
                if (sampled[k] && single) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(*sampled[k]),
                              std::bit_cast<std::uint64_t>(*single))
                        << expression;
                }
            }
            for (std::size_t k = 0; k < values.size(); ++k) {
                EXPECT_EQ(values[k].has_value(), lanes[k].modelled) << expression;
                if (values[k] && lanes[k].modelled) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(*values[k]),
                              std::bit_cast<std::uint64_t>(lanes[k].value))
                        << expression;
                }
            }
            ++samples;
            bool fromProgram = false;
            Evaluation got = program->EvaluateText(a, viaProgram, &fromProgram);
            std::string where = expression;
            where += " at A=";
            where += FormatDoubleUtf8(a, 17);
            where += " unit ";
            where += std::to_string(static_cast<int>(unit));
            EXPECT_EQ(fromProgram, alone.has_value()) << where;
            EXPECT_EQ(ToUtf8(got.text), ToUtf8(expected.text)) << where;
            EXPECT_EQ(programSink.messages, textSink.messages) << where;
            EXPECT_EQ(ToUtf8(program->ValueText(a, valueOnly)), ToUtf8(expected.text)) << where;
            EXPECT_EQ(valueSink.messages, textSink.messages) << where;
            EXPECT_EQ(Written(got.registers), Written(expected.registers)) << where;
            if (fromProgram && alone) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(lanes.back().value),
                          std::bit_cast<std::uint64_t>(*alone))
                    << where;
                EXPECT_EQ(Written(lanes.back().registers), Written(got.registers)) << where;
                // What the program gives is a number, so its callers need not ask.
                EXPECT_EQ(IsNumberText(got.text), kYes) << where;
            }
            if (::testing::Test::HasFailure()) return true;
        }
    }
    return true;
}

TEST(CompiledExpression, GivesWhatTheTextEngineGives) {
    ExpressionMaker maker(777);
    std::mt19937 random(4242);
    int compiled = 0;
    long modelled = 0;
    long samples = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string expression = maker.Make();
        if (SameAsTextEngine(expression, random, modelled, samples)) ++compiled;
        if (HasFailure()) return;
    }
    // The shapes above are what the program is for: most of them compile, many samples run
    // through the program.
    EXPECT_GT(compiled, 1300);
    EXPECT_GT(modelled, samples / 3);
}

// Literals typed otherwise than the engine writes them, alone in a group, where the engine
// rewrites them (rounding a long one to 15 digits) and the program must too.
TEST(CompiledExpression, GivesWhatTheTextEngineGivesForTypedLiteralsInGroups) {
    std::mt19937 random(5150);
    long modelled = 0;
    long samples = 0;
    int compiled = 0;
    for (const char* shape :
         {"(007)", "(5.)", "(.5)", "(0.123456789012345678)*A", "A*(0.123456789012345678)",
          "(12345678901234567)", "(12345678901234567)+A", "-(0.123456789012345678)*A", "(007)*A",
          "(5.)+A", "(.5)^A", "A^(.5)", "(2.500)x2", "sin(0.123456789012345678)+A",
          "((0.123456789012345678))*A", "(0.50)-A", "(1.000000000000000001)*A"}) {
        if (SameAsTextEngine(shape, random, modelled, samples)) ++compiled;
        if (HasFailure()) return;
    }
    EXPECT_GT(compiled, 10);
    EXPECT_GT(modelled, samples / 2);
}

// The statistics sums: a long chain of numbers and squares, negative ones among them, as one
// chunk of the sum texts holds them.
TEST(CompiledExpression, GivesLongSumsAsTheTextEngine) {
    std::mt19937 random(99);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    for (int round = 0; round < 60; ++round) {
        const bool squares = round % 2 == 1;
        std::u16string text;
        std::vector<double> terms;
        // A later chunk starts with the running total, which takes no "x2".
        const bool totalFirst = round % 4 == 1;
        if (totalFirst) {
            text = u"-1234.5";
            terms.push_back(-1234.5);
        }
        while (text.size() < 1000) {
            if (!text.empty()) text += u'+';
            const double v = std::round(value(random) * 1000.0) / (round % 3 == 0 ? 1.0 : 1000.0);
            const double term = squares ? std::fabs(v) : v;
            text += FormatDouble(term);
            terms.push_back(ParseNumber(FormatDouble(term)));
            if (squares) text += u"x2";
        }
        // Compiled from the text, and built from the terms' values without reading it.
        std::optional<CompiledExpression> program = Compile(text);
        ASSERT_TRUE(program) << ToUtf8(text);
        CompiledExpression fromTerms;
        ASSERT_TRUE(fromTerms.AssignSum(text, terms, squares, totalFirst)) << ToUtf8(text);
        testing::RecordingSink textSink;
        Evaluator engine(textSink, nullptr);
        const Evaluation expected = engine.Evaluate(text);
        for (const CompiledExpression* p : {&*program, &fromTerms}) {
            testing::RecordingSink programSink;
            Evaluator compiled(programSink, nullptr);
            const Evaluation got = p->EvaluateText(0.0, compiled);
            EXPECT_EQ(ToUtf8(got.text), ToUtf8(expected.text));
            EXPECT_EQ(programSink.messages, textSink.messages);
            EXPECT_EQ(Written(got.registers), Written(expected.registers));
        }
    }
}

// A text longer than a plotted one (a statistics chunk: with "A" it would be the text engine's)
// runs its lanes one at a time, each as alone.
TEST(CompiledExpression, RunsTheLanesOfALongTextAsEachAlone) {
    std::u16string text = u"1.5";
    for (int i = 0; i < 150; ++i)
        text += u"*0.5+0.25";
    const std::optional<CompiledExpression> program = Compile(text);
    ASSERT_TRUE(program);
    const std::optional<double> alone = program->Value(0.0, nullptr);
    ASSERT_TRUE(alone);
    testing::RecordingSink sink;
    Evaluator engine(sink, nullptr);
    const Evaluation reference = engine.Evaluate(text);
    const std::array<double, CompiledExpression::kLanes> a{};
    std::array<std::optional<double>, CompiledExpression::kLanes> values;
    std::array<CompiledExpression::Outcome, CompiledExpression::kLanes> outcomes;
    program->ValueLanes(a, nullptr, values);
    program->EvaluateLanes(a, nullptr, outcomes);
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(values[k], alone) << k;
        EXPECT_TRUE(outcomes[k].modelled) << k;
        EXPECT_EQ(outcomes[k].value, *alone) << k;
        EXPECT_EQ(Written(outcomes[k].registers), Written(reference.registers)) << k;
    }
}

// The value of A is a number whose sign is part of it, in the program and in the text engine.
TEST(CompiledExpression, TheValueOfAKeepsItsSign) {
    struct Row {
        const char16_t* text;
        double a;
        const char* expected;
    };
    const Row rows[] = {
        {u"-A^2", -3.0, "-9"},
        {u"Ax2", -2.0, "4"},
        {u"ex(-A^2)", -3.0, "0.00012340980408668"},
        {u"sin(A)^2", -2.0, "0.826821810431807"},
        {u"-A^2+4", -3.0, "-5"},
        {u"A^2", -3.0, "9"},
        {u"-A!", -3.0, "-1"},
    };
    testing::RecordingSink sink;
    Evaluator evaluator(sink, nullptr);
    for (const Row& row : rows) {
        const std::optional<CompiledExpression> program = Compile(row.text);
        ASSERT_TRUE(program) << ToUtf8(row.text);
        EXPECT_EQ(ToUtf8(program->ValueText(row.a, evaluator)), row.expected) << ToUtf8(row.text);
        EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(program->Substituted(row.a))), row.expected)
            << ToUtf8(row.text);
    }
    EXPECT_TRUE(sink.messages.empty());
}

// Operands at and next to the ends of a domain: a sample inside is the text engine's number, one
// outside is undefined without the text engine (which fails there with its message), and the
// value alone still leaves it to the text engine.
TEST(CompiledExpression, TellsAnUndefinedSampleAtTheEdgesOfADomain) {
    struct Row {
        const char16_t* text;
        double a;
        bool undefined;
        AngleUnit unit = AngleUnit::Radians;
    };
    // A reads as its 15-digit text, and so does every result: the least operand above 1 is
    // 1.00000000000001, but a literal keeps its digits.
    const double justAboveOne = 1.00000000000001;
    const Row rows[] = {
        {u"ln(A)", 0.0, true},
        {u"ln(A)", -0.0, true},
        {u"ln(A)", -3.0, true},
        {u"ln(A)", 5e-324, false},
        {u"ln(A)", 1.0, false},
        {u"log(A)", 0.0, true},
        {u"log(A)", 1e-300, false},
        {u"ln(A-1)", 1.0, true},
        {u"ln(abs(A))", 0.0, true},
        {u"2*ln(A)+1", -1e-320, true},
        {u"arcsin(A)", 1.0, false},
        {u"arcsin(A)", -1.0, false},
        {u"arcsin(A)", justAboveOne, true},
        {u"arcsin(A)", -justAboveOne, true},
        {u"arcsin(A)", 1.0000000000000002, false},
        {u"arcsin(A)", 0.999999999999999, false},
        {u"arcsin(A)", 1.0, false, AngleUnit::Degrees},
        {u"arcsin(A*0.5+0.5)", 1.00000000000002, true},
        {u"arcsin1.0000000000000002+A", 0.0, true},
        {u"arcsin(1.0000000000000002)+A", 0.0, false},
        {u"arcsin0.99999999999999989+A", 0.0, false},
        {u"arccos(A)", 1.0, false},
        {u"arccos(A)", -1.0, false, AngleUnit::Gradians},
        {u"arccos(A)", justAboveOne, true},
        {u"arccos(A)", -justAboveOne, true, AngleUnit::Degrees},
        {u"Ax1/2", -1e-320, true},
        {u"Ax1/2", 0.0, false},
        {u"Ax1/2", -0.0, false},
        {u"A^0.5", -2.0, true},
        {u"A^0.5", 0.0, false},
        {u"A^2", -2.0, false},
        {u"0^A", -1.0, true},
        {u"0^A", 0.0, false},
        {u"Ax1/y2", -4.0, true},
        {u"Ax1/y3", -8.0, false},
        {u"8x1/yA", 0.0, true},
        {u"8x1/yA", 0.5, false},
        {u"1/A", 0.0, true},
        {u"1/A", -0.0, true},
        {u"1/A", 5e-324, true},  // an overflow: the operation tells it
        {u"Ax-1", 0.0, true},
        {u"2/(A-1)", 1.0, true},
        {u"2/(A-1)", 1.00000000000001, false},
        // A pole: the operation tells it, not the domain test.
        {u"tan(A)", 90.0, true, AngleUnit::Degrees},
        {u"tan(A)", 100.0, true, AngleUnit::Gradians},
        {u"tan(A)", 45.0, false, AngleUnit::Degrees},
        {u"ctg(A)", 0.0, true},
    };
    for (const Row& row : rows) {
        const std::string where = ToUtf8(row.text) + " at A=" + FormatDoubleUtf8(row.a, 17) +
                                  " unit " + std::to_string(static_cast<int>(row.unit));
        const std::optional<CompiledExpression> program = Compile(row.text);
        ASSERT_TRUE(program) << where;
        const AngleUnit unit = row.unit;
        const AngleQuestion question = [unit] { return unit; };
        testing::RecordingSink textSink, valueSink;
        Evaluator text(textSink, question), valueOnly(valueSink, question);
        const Evaluation expected = text.Evaluate(program->Substituted(row.a));
        std::u16string result = expected.text;
        const bool number = IsNumberText(result) == kYes;
        EXPECT_EQ(number, !row.undefined) << where;
        EXPECT_EQ(textSink.messages.empty(), !row.undefined) << where;
        const std::optional<double> sample = program->Sample(row.a, question);
        ASSERT_TRUE(sample) << where;
        EXPECT_EQ(std::isnan(*sample), row.undefined) << where;
        if (number) {
            EXPECT_EQ(ToUtf8(WrittenResult(*sample).View()), ToUtf8(expected.text)) << where;
        }
        // The value alone, with its message, stays the text engine's.
        EXPECT_EQ(program->Value(row.a, question).has_value(), !row.undefined) << where;
        EXPECT_EQ(ToUtf8(program->ValueText(row.a, valueOnly)), ToUtf8(expected.text)) << where;
        EXPECT_EQ(valueSink.messages, textSink.messages) << where;
    }
}

// The domain test answers true only where the operation fails, over every operation and operands
// drawn around the ends of the domains.
TEST(OutsideDomain, OnlyWhereTheOperationFails) {
    std::mt19937_64 random(31337);
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            1.0000000000000002,
                            -1.0000000000000002,
                            0.5,
                            -0.5,
                            2.0,
                            -2.0,
                            3.0,
                            -3.0,
                            1e-320,
                            -1e-320,
                            1e308,
                            -1e308,
                            0.9999999999999999,
                            1.0 / 3.0};
    std::uniform_real_distribution<double> small(-4.0, 4.0);
    const auto draw = [&] {
        switch (random() % 4) {
            case 0:
                return edges[random() % std::size(edges)];
            case 1:
                return std::round(small(random) * 2.0) / 2.0;  // integers and halves
            case 2:
                return small(random);
            default:
                return 1.0 / edges[random() % std::size(edges)];
        }
    };
    int outside = 0;
    for (int i = 0; i < 200000; ++i) {
        const double x = draw(), y = draw();
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        for (const OperatorToken& token : kOperatorTokens) {
            if (!OutsideDomain(token.op, x, y)) continue;
            ++outside;
            for (const AngleUnit unit :
                 {AngleUnit::Radians, AngleUnit::Degrees, AngleUnit::Gradians}) {
                EXPECT_THROW(ApplyOperation(token.op, x, y, unit), EvaluationAborted)
                    << ToUtf8(token.typed) << " x=" << FormatDoubleUtf8(x, 17)
                    << " y=" << FormatDoubleUtf8(y, 17);
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(outside, 10000);
}

TEST(CompiledExpression, RefusesWhatItDoesNotModel) {
    for (const char16_t* text : {u"2sin30", u"3x22", u"()", u"(1+2", u"1+2)", u"-2.50", u"1E+5",
                                 u"sinsin1", u"x2", u"3x2!", u"sin-30", u"", u"2 +3",
                                 // the function applies first, as only the text engine does
                                 u"ex(A)!"}) {
        EXPECT_FALSE(Compile(text)) << ToUtf8(text);
    }
    for (const char16_t* text : {u"sin(A)*A^2+ln(abs(A)+1)", u"-A", u"cos(A)^2", u"2*-A", u"3!-1",
                                 u"8x1/y3", u"A", u"((A))", u"sin(0.0200)*0.0200^2"}) {
        EXPECT_TRUE(Compile(text)) << ToUtf8(text);
    }
}

}  // namespace
}  // namespace quorvane

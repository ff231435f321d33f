#include <gtest/gtest.h>

#include <random>
#include <string>

#include "algebra/exactforms.h"
#include "algebra/printing.h"
#include "engine/evaluator.h"
#include "engine/messagesink.h"
#include "engine/numbertext.h"
#include "tests/algebra/equivalence.h"

namespace quorvane::algebra {
namespace {

struct Evaluated {
    std::u16string text;
    std::optional<double> value;
};

Evaluated Engine(std::u16string_view text, AngleUnit unit) {
    NullMessageSink sink;
    Evaluator evaluator(sink, [unit] { return unit; });
    const std::u16string result = evaluator.EvaluateExpression(text);
    return {result, TryParseNumber(result)};
}

// The exact form shown beside the engine's own result for `text`.
std::optional<std::u16string> Shown(std::u16string_view text, AngleUnit unit) {
    const Evaluated engine = Engine(text, unit);
    if (!engine.value) return std::nullopt;
    return ExactForm(text, unit, *engine.value, engine.text);
}

struct FormCase {
    const char16_t* text;
    AngleUnit unit;
    const char16_t* form;  // null: none
};

TEST(ExactForms, ShowsTheSchoolFormsOfATable) {
    constexpr AngleUnit r = AngleUnit::Radians, d = AngleUnit::Degrees, g = AngleUnit::Gradians;
    const FormCase cases[] = {
        {u"1/3+1/6", r, u"1/2"},
        {u"1/3*3", r, u"1"},
        {u"-7/3", r, u"-7/3"},
        {u"2/3-1", r, u"-1/3"},
        {u"8x1/2", r, u"2√2"},
        {u"12x1/2/3", r, u"2√3/3"},
        {u"(1+5x1/2)/2", r, u"(1+√5)/2"},
        {u"2x1/2+8x1/2", r, u"3√2"},
        {u"1/2x1/2", r, u"√2/2"},
        {u"1/(1+2x1/2)", r, u"√2-1"},
        {u"2^-1", r, u"1/2"},
        {u"2^0.5", r, u"√2"},
        {u"8x1/y3", r, nullptr},  // 2, as the decimal says
        {u"3x-1", r, u"1/3"},
        {u"(2/3)x2", r, u"4/9"},
        {u"sin30", d, u"1/2"},
        {u"cos60", d, u"1/2"},
        {u"tan60", d, u"√3"},
        {u"sin45", d, u"√2/2"},
        {u"cos30", d, u"√3/2"},
        {u"sin50", g, u"√2/2"},
        {u"tan50", g, nullptr},
        {u"arcsin0.5", r, u"π/6"},
        {u"arccos0", r, u"π/2"},
        {u"arctan1", r, u"π/4"},
        {u"arcsin0.5", d, nullptr},
        {u"arccos(-0.5)", d, nullptr},
        {u"arccos(-0.5)", r, u"2π/3"},
        {u"-2^2/3", r, u"-4/3"},
        {u"(-2)^2/3", r, u"4/3"},
        {u"2^60", r, u"1152921504606846976"},
        {u"log100", r, nullptr},  // 2, which the decimal says already
        {u"0.1+0.2", r, u"3/10"},
        // None: the decimal is the exact value, or there is no school form.
        {u"1+2", r, nullptr},
        {u"0.5*4", r, nullptr},
        {u"2x1/y3", r, nullptr},
        {u"sin1", r, nullptr},
        {u"ln2", r, nullptr},
        {u"ex1", r, nullptr},
        {u"sin30", r, nullptr},
        {u"3.14159265358979", r, nullptr},
        {u"1/7*7000000000000000", r, u"1000000000000000"},
        // Concatenated text and the variable: none.
        {u"2sin30", d, nullptr},
        {u"2(3+4)", r, nullptr},
        {u"A+1", r, nullptr},
        // Failures of the engine: none.
        {u"1/0", r, nullptr},
        {u"tan90", d, nullptr},
        {u"(1+2", r, nullptr},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        const std::optional<std::u16string> shown = Shown(c.text, c.unit);
        if (c.form) {
            EXPECT_EQ(shown.value_or(u"(none)"), std::u16string(c.form));
        } else {
            EXPECT_FALSE(shown.has_value()) << ToUtf8(*shown);
        }
    }
}

TEST(ExactForms, RefuseLongTextsAndContradictingDecimals) {
    EXPECT_FALSE(EngineValue(std::u16string(kLongestExactText + 1, u'1'), AngleUnit::Radians));
    // A decimal the exact value does not agree with is never shown beside it.
    EXPECT_FALSE(ExactForm(u"1/3", AngleUnit::Radians, 0.3333, u"0.3333"));
    EXPECT_TRUE(ExactForm(u"1/3", AngleUnit::Radians, 0.333333333333333, u"0.333333333333333"));
    EXPECT_TRUE(Agrees(GiNaC::numeric(1), 0.999999999999999));
    EXPECT_FALSE(Agrees(GiNaC::numeric(1), 0.99999999999));
    EXPECT_TRUE(Agrees(GiNaC::numeric(10).power(20), 1.00000000000000E+20));
}

// Random calculator expressions, fixed seed: whenever a form is shown, it reads back (in the
// notation) to a value within the agreement bound of the engine's own result.
TEST(ExactForms, AFormNeverContradictsTheDecimal) {
    std::mt19937 random(1234);
    const std::u16string_view pieces[] = {
        u"1", u"2", u"3", u"0.5", u"30",  u"45",  u"60", u"1/3", u"x1/2", u"x2",     u"+", u"-",
        u"*", u"/", u"^", u"sin", u"cos", u"tan", u"(",  u")",   u"x1/y", u"arcsin", u"7"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), length(1, 9);
    int shown = 0;
    for (int i = 0; i < 3000; ++i) {
        std::u16string text;
        for (std::size_t n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        for (const AngleUnit unit : {AngleUnit::Radians, AngleUnit::Degrees}) {
            const Evaluated engine = Engine(text, unit);
            if (!engine.value) continue;
            const std::optional<std::u16string> form =
                ExactForm(text, unit, *engine.value, engine.text);
            if (!form) continue;
            SCOPED_TRACE(ToUtf8(text) + " = " + ToUtf8(engine.text) + " ≟ " + ToUtf8(*form));
            const GiNaC::ex read = ParseNotation(*form);
            EXPECT_TRUE(Agrees(read, *engine.value));
            ++shown;
        }
    }
    EXPECT_GT(shown, 50);
}

struct RootCase {
    std::vector<std::u16string> coefficients, lines, shown;
};

TEST(ExactForms, PolynomialRootsInTheirSchoolForms) {
    const RootCase cases[] = {
        {{u"1", u"-1", u"-1"},
         {u"x1 = -0.618033988749895", u"x2 = 1.61803398874989"},
         {u"x1 = (1-√5)/2 ≈ -0.618033988749895", u"x2 = (1+√5)/2 ≈ 1.61803398874989"}},
        {{u"2", u"-1"}, {u"x1 = 0.5"}, {u"x1 = 1/2 ≈ 0.5"}},
        {{u"1", u"0", u"-4"}, {u"x1 = -2", u"x2 = 2"}, {u"x1 = -2", u"x2 = 2"}},
        {{u"9", u"-6", u"1"},
         {u"x1 = 0.333333333333333（2重根）"},
         {u"x1 = 1/3 ≈ 0.333333333333333（2重根）"}},
        {{u"1", u"1", u"1"},
         {u"x1 = -0.5 + 0.866025403784439i", u"x2 = -0.5 - 0.866025403784439i"},
         {u"x1 = (-1+√3*i)/2 ≈ -0.5 + 0.866025403784439i",
          u"x2 = (-1-√3*i)/2 ≈ -0.5 - 0.866025403784439i"}},
        {{u"1", u"0", u"0", u"0", u"-4"},
         {u"x1 = -1.4142135623731", u"x2 = 1.4142135623731", u"x3 = 1.4142135623731i",
          u"x4 = -1.4142135623731i"},
         {u"x1 = -√2 ≈ -1.4142135623731", u"x2 = √2 ≈ 1.4142135623731",
          u"x3 = √2*i ≈ 1.4142135623731i", u"x4 = -√2*i ≈ -1.4142135623731i"}},
        // An irreducible cubic keeps its decimals; so does a coefficient that is no exact number.
        {{u"1", u"0", u"-3", u"1"},
         {u"x1 = -1.87938524157182", u"x2 = 0.347296355333861", u"x3 = 1.53208888623796"},
         {u"x1 = -1.87938524157182", u"x2 = 0.347296355333861", u"x3 = 1.53208888623796"}},
        {{u"1", u"0", u"sin1"}, {u"x1 = 0.917"}, {u"x1 = 0.917"}},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.lines.front()));
        EXPECT_EQ(ExactRootLines(c.coefficients, c.lines), c.shown);
    }
}

}  // namespace
}  // namespace quorvane::algebra

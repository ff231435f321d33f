#include <gtest/gtest.h>

#include <random>
#include <string>

#include "algebra/printing.h"
#include "engine/evaluator.h"
#include "engine/messagesink.h"
#include "tests/algebra/equivalence.h"

namespace quorvane::algebra {
namespace {

using GiNaC::ex;
using testing::Equivalent;
using testing::Read;

struct PrintCase {
    const char* input;
    const char16_t* plain;
    const char16_t* rich;
    const char16_t* engine;  // null: none
};

TEST(Printing, WritesEachFormOfATableOfValues) {
    const PrintCase cases[] = {
        {"3x^2-2x+1", u"3x^2-2x+1", u"3<i>x</i><sup>2</sup>\u22122<i>x</i>+1", u"3*A^2-2*A+1"},
        {"x^4-1", u"x^4-1", u"<i>x</i><sup>4</sup>\u22121", u"A^4-1"},
        {"(x-1)(x+1)", u"(x-1)(x+1)", u"(<i>x</i>\u22121)(<i>x</i>+1)", u"(A-1)*(A+1)"},
        {"-x^2", u"-x^2", u"\u2212<i>x</i><sup>2</sup>", u"-A^2"},
        {"(-2)^x", u"(-2)^x", u"(\u22122)<sup><i>x</i></sup>", u"(-2)^A"},
        {"x-3", u"x-3", u"<i>x</i>\u22123", u"A-3"},
        {"1/2", u"1/2", u"<sup>1</sup>\u2044<sub>2</sub>", u"(1/2)"},
        {"x/2", u"x/2", u"<i>x</i>/2", u"A/2"},
        {"2x/(3y)", u"2x/(3y)", u"2<i>x</i>/(3<i>y</i>)", nullptr},
        {"sqrt(2)", u"√2", u"√<span style=\"text-decoration: overline\">2</span>", u"(2)x1/2"},
        {"sqrt(x+1)", u"√(x+1)", u"√<span style=\"text-decoration: overline\"><i>x</i>+1</span>",
         u"(A+1)x1/2"},
        {"1/sqrt(x)", u"1/√x", u"1/√<span style=\"text-decoration: overline\"><i>x</i></span>",
         u"1/(A)x1/2"},
        {"(1+sqrt(5))/2", u"(1+√5)/2", nullptr, u"(1+(5)x1/2)/2"},
        {"2sqrt(2)x", u"2√2*x", nullptr, u"2*(2)x1/2*A"},
        {"pi/6", u"π/6", u"π/6", u"3.14159265358979/6"},
        {"e^(2x)", u"e^(2x)", u"e<sup>2<i>x</i></sup>", u"ex(2*A)"},
        {"e", u"e", u"e", u"ex(1)"},
        {"sin(x)^2", u"sin(x)^2", u"sin(<i>x</i>)<sup>2</sup>", u"sin(A)^2"},
        {"3+4i", u"3+4i", u"3+4<i>i</i>", nullptr},
        {"(1+7i)/10", u"(1+7i)/10", nullptr, nullptr},
        {"-i", u"-i", u"\u2212<i>i</i>", nullptr},
        {"(2i)^x", u"(2i)^x", nullptr, nullptr},
        {"x^(1/3)", u"x^(1/3)", u"<i>x</i><sup><sup>1</sup>\u2044<sub>3</sub></sup>", u"A^(1/3)"},
        {"ln(x)abs(x)", u"abs(x)ln(x)", nullptr, u"abs(A)*ln(A)"},
        {"x-1/x", u"x-1/x", nullptr, u"A-1/A"},
        {"-2x", u"-2x", nullptr, u"-2*A"},
        {"1-x", u"-x+1", nullptr, u"-A+1"},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.input);
        const ex value = Read(c.input);
        EXPECT_EQ(PlainText(value), std::u16string(c.plain));
        if (c.rich) {
            EXPECT_EQ(RichText(value), std::u16string(c.rich));
        }
        const std::optional<std::u16string> engine = EngineText(value);
        if (c.engine) {
            EXPECT_EQ(engine.value_or(u"(none)"), std::u16string(c.engine));
        } else {
            EXPECT_FALSE(engine.has_value());
        }
    }
}

// Random expressions of the notation's pieces, fixed seed.
class Generator {
  public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string Expression(int depth) {
        const int pick = Pick(depth <= 0 ? 3 : 11);
        switch (pick) {
            case 0:
                return std::to_string(Pick(12) + 1);
            case 1:
                return "x";
            case 2:
                return std::to_string(Pick(9) + 1) + "/" + std::to_string(Pick(9) + 2);
            case 3:
                return "(" + Expression(depth - 1) + ")+(" + Expression(depth - 1) + ")";
            case 4:
                return "(" + Expression(depth - 1) + ")-(" + Expression(depth - 1) + ")";
            case 5:
                return "(" + Expression(depth - 1) + ")(" + Expression(depth - 1) + ")";
            case 6:
                return "(" + Expression(depth - 1) + ")/(" + Expression(depth - 1) + "+x^2+7)";
            case 7:
                return "(" + Expression(depth - 1) + ")^" + std::to_string(Pick(4));
            case 8:
                return "sqrt(" + std::to_string(Pick(30) + 2) + ")";
            case 9:
                return "sin(" + Expression(depth - 1) + ")";
            default:
                return "-(" + Expression(depth - 1) + ")";
        }
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::mt19937 random_;
};

TEST(Printing, PlainTextReadsBackToTheSameValue) {
    Generator generator(20270104);
    for (int i = 0; i < 300; ++i) {
        const std::string text = generator.Expression(3);
        SCOPED_TRACE(text);
        const ex value = Read(text);
        const std::u16string printed = PlainText(value);
        EXPECT_TRUE(Equivalent(ParseNotation(printed), value)) << ToUtf8(printed);
    }
}

double EngineValue(const std::u16string& text, double a) {
    NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    std::u16string substituted;
    char number[40];
    std::snprintf(number, sizeof number, "%.15G", a);
    for (const char16_t c : text) {
        if (c == u'A') {
            substituted += u"(";
            for (const char* p = number; *p; ++p)
                substituted += static_cast<char16_t>(*p);
            substituted += u")";
        } else {
            substituted += c;
        }
    }
    return std::stod(ToUtf8(evaluator.EvaluateExpression(substituted)));
}

TEST(Printing, EngineTextComputesTheSameValueInTheEngine) {
    Generator generator(4);
    const Variables& v = StandardVariables();
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string text = generator.Expression(3);
        SCOPED_TRACE(text);
        const ex value = Read(text);
        const std::optional<std::u16string> engine = EngineText(value);
        ASSERT_TRUE(engine.has_value());
        for (const double a : {0.7, 1.3, 2.9}) {
            const ex exact = GiNaC::evalf(value.subs(v.x == a));
            const double expected = GiNaC::ex_to<GiNaC::numeric>(exact).to_double();
            if (std::abs(expected) > 1e12) continue;
            EXPECT_NEAR(EngineValue(*engine, a), expected, 1e-9 * std::max(1.0, std::abs(expected)))
                << ToUtf8(*engine) << " at " << a;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace quorvane::algebra

// Expressions made as trees, printed in the engine's syntax and evaluated directly in double: the
// engine must read each as it was meant, within what its 15-digit rounding allows. And the
// identities a reader relies on, over every function and operator of the vocabulary.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "engine/compiled.h"
#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A printed expression and the value it was meant to have. `ill` marks one whose value the
// engine's rounding may legitimately move: near a discontinuity or a pole, a cancellation, a
// trigonometric function of a huge number.
struct Meant {
    std::string text;
    double value = 0.0;
    bool ill = false;
};

class TreeMaker {
  public:
    TreeMaker(std::uint32_t seed, AngleUnit unit) : random_(seed), unit_(unit) {}

    // A sum, with A standing for `a` wherever it appears.
    Meant Make(double a) {
        a_ = a;
        return Sum(0);
    }

  private:
    unsigned Below(unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random_);
    }
    bool Chance(unsigned percent) { return Below(100) < percent; }

    static void Join(Meant& into, const Meant& from) { into.ill = into.ill || from.ill; }

    // The engine's factorial: the argument rounded half to even, 1 below 1.
    static double Factorial(double x, bool& ill) {
        if (!std::isfinite(x)) return kNaN;
        if (std::fabs(x - std::floor(x) - 0.5) < 1e-6) ill = true;
        const double n = std::nearbyint(x);
        // Rounded to a 32-bit integer, as the engine's counter is.
        if (n > 170 || n < -2147483648.0) return kNaN;
        double product = 1.0;
        for (double i = 2; i <= n; ++i)
            product *= i;
        return product;
    }

    // The angle in radians, reduced in its own unit first as the engine does.
    double Radians(double angle) const {
        if (unit_ == AngleUnit::Radians) return angle;
        return std::fmod(angle, 360.0) * std::numbers::pi / 180.0;
    }
    // A right angle's multiples in degrees are exact.
    double Sine(double angle) const {
        if (unit_ != AngleUnit::Radians && std::fmod(angle, 90.0) == 0.0) {
            const double exact[] = {0, 1, 0, -1};
            return exact[static_cast<int>(std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0)) / 90];
        }
        return std::sin(Radians(angle));
    }
    double Cosine(double angle) const {
        if (unit_ != AngleUnit::Radians && std::fmod(angle, 90.0) == 0.0) return Sine(angle + 90.0);
        return std::cos(Radians(angle));
    }
    double Turned(double radians) const {
        return unit_ == AngleUnit::Radians ? radians : radians * 180.0 / std::numbers::pi;
    }

    Meant Sum(int depth) {
        Meant sum = Term(depth);
        const unsigned more = Below(depth == 0 ? 3 : 2);
        for (unsigned i = 0; i < more; ++i) {
            const bool plus = Chance(50);
            const Meant term = Term(depth);
            const double value = plus ? sum.value + term.value : sum.value - term.value;
            const double scale = std::max(std::fabs(sum.value), std::fabs(term.value));
            if (std::fabs(value) < 1e-6 * scale) sum.ill = true;
            sum.text += (plus ? "+" : "-") + term.text;
            sum.value = value;
            Join(sum, term);
        }
        return sum;
    }

    Meant Term(int depth) {
        Meant term = Unary(depth);
        const unsigned more = Below(2);
        for (unsigned i = 0; i < more; ++i) {
            const bool times = Chance(60);
            const Meant factor = Unary(depth);
            if (!times && std::fabs(factor.value) < 1e-9) term.ill = true;
            term.text += (times ? "*" : "/") + factor.text;
            term.value = times ? term.value * factor.value : term.value / factor.value;
            Join(term, factor);
        }
        return term;
    }

    // A typed minus binds looser than "^" and the postfix names.
    Meant Unary(int depth) {
        if (!Chance(20)) return Power(depth);
        Meant negated = Chance(10) ? Unary(depth) : Power(depth);
        negated.text = "-" + negated.text;
        negated.value = -negated.value;
        return negated;
    }

    Meant Power(int depth) {
        Meant power = Primary(depth);
        const unsigned more = Below(depth == 0 ? 3 : 2);
        for (unsigned i = 0; i < more; ++i) {
            switch (Below(5)) {
                case 0:
                case 1: {
                    const Meant exponent = Exponent(depth);
                    power.text += "^" + exponent.text;
                    power.value = Pow(power.value, exponent.value, power.ill);
                    Join(power, exponent);
                    break;
                }
                case 2: {
                    static const char* const postfix[] = {"x2", "x-1", "x1/2"};
                    const unsigned which = Below(3);
                    power.text += postfix[which];
                    const double x = power.value;
                    if (which == 2 && std::fabs(x) < 1e-9) power.ill = true;
                    if (which == 1 && std::fabs(x) < 1e-9) power.ill = true;
                    power.value = which == 0 ? x * x : which == 1 ? 1.0 / x : std::sqrt(x);
                    break;
                }
                default: {
                    const double degrees[] = {2, 3, 5, -3};
                    const double y = degrees[Below(4)];
                    power.text += "x1/y" + FormatDoubleUtf8(y, 15);
                    const double x = power.value;
                    power.value = x < 0 && std::fmod(y, 2.0) != 0 ? -std::pow(-x, 1.0 / y)
                                                                  : std::pow(x, 1.0 / y);
                    break;
                }
            }
            if (std::isinf(power.value) || std::fabs(power.value) > 1e200) power.ill = true;
        }
        return power;
    }

    static double Pow(double x, double y, bool& ill) {
        if (x < 0 && std::fabs(y - std::nearbyint(y)) < 1e-6 && y != std::nearbyint(y)) ill = true;
        if ((x == 0 && y < 0) || std::isnan(x) || std::isnan(y)) return kNaN;
        return std::pow(x, y);
    }

    // What "^" takes on its right: a number, a typed negative one, or a group.
    Meant Exponent(int depth) {
        if (depth < 2 && Chance(20)) {
            Meant group = Sum(depth + 1);
            group.text = "(" + group.text + ")";
            if (std::fabs(group.value) > 8) group.ill = true;
            return group;
        }
        const double exponents[] = {2, 3, 0.5, 1.5, 2, 3};
        Meant number;
        number.value = exponents[Below(6)];
        number.text = FormatDoubleUtf8(number.value, 15);
        if (Chance(25)) {
            number.text = "-" + number.text;
            number.value = -number.value;
        }
        return number;
    }

    // A number, A, a substituted negative number, a group or a function of a group, and "!" on
    // any of them.
    Meant Primary(int depth) {
        Meant primary;
        const unsigned kind = Below(depth < 2 ? 10 : 6);
        if (kind < 3) {
            const double numbers[] = {0.5, 1, 2, 3, 0.25, 1.5, 4, 7, 10, 0.1, 30, 45};
            primary.value = numbers[Below(12)];
            primary.text = FormatDoubleUtf8(primary.value, 15);
        } else if (kind < 5) {
            primary.value = a_;
            primary.text = "A";
        } else if (kind < 6) {
            const double numbers[] = {0.5, 2, 3, 1.5, 7, 30};
            primary.value = -numbers[Below(6)];
            primary.text = "(" + FormatDoubleUtf8(primary.value, 15) + ")";
        } else if (kind < 8) {
            primary = Sum(depth + 1);
            primary.text = "(" + primary.text + ")";
        } else {
            primary = Function(depth);
        }
        if (Chance(8)) {
            primary.text += "!";
            primary.value = Factorial(primary.value, primary.ill);
        }
        return primary;
    }

    Meant Function(int depth) {
        static const char* const names[] = {"sin",    "cos",    "tan",    "ctg",    "ln",
                                            "log",    "abs",    "arcsin", "arccos", "arctan",
                                            "arcctg", "arclog", "ex"};
        const unsigned which = Below(13);
        Meant f = Sum(depth + 1);
        const double y = f.value;
        f.text = std::string(names[which]) + "(" + f.text + ")";
        const auto nearEdge = [&f](double distance) {
            if (std::fabs(distance) < 1e-9) f.ill = true;
        };
        if (which <= 3 && std::fabs(y) > 1e6) f.ill = true;
        switch (which) {
            case 0:
                f.value = Sine(y);
                break;
            case 1:
                f.value = Cosine(y);
                break;
            case 2:
                nearEdge(Cosine(y) * 1e3);
                f.value = Cosine(y) == 0 ? kNaN : Sine(y) / Cosine(y);
                break;
            case 3:
                nearEdge(Sine(y) * 1e3);
                f.value = Sine(y) == 0 ? kNaN : Cosine(y) / Sine(y);
                break;
            case 4:
                nearEdge(y);
                f.value = std::log(y);
                break;
            case 5:
                nearEdge(y);
                f.value = std::log10(y);
                break;
            case 6:
                f.value = std::fabs(y);
                break;
            case 7:
                nearEdge(std::fabs(y) - 1);
                f.value = Turned(std::asin(y));
                break;
            case 8:
                nearEdge(std::fabs(y) - 1);
                f.value = Turned(std::acos(y));
                break;
            case 9:
                f.value = Turned(std::atan(y));
                break;
            case 10:
                nearEdge(y);
                f.value = y == 0 ? Turned(std::numbers::pi / 2) : Turned(std::atan(1.0 / y));
                break;
            case 11:
                f.value = std::pow(10.0, y);
                break;
            default:
                f.value = std::exp(y);
                break;
        }
        if (std::isinf(f.value) || std::fabs(f.value) > 1e200) f.ill = true;
        return f;
    }

    std::mt19937 random_;
    AngleUnit unit_;
    double a_ = 0.0;
};

// The value of the engine's result text, or nullopt for a failure.
std::optional<double> ValueOf(const std::u16string& text) {
    if (text.empty() || text == u"NULL") return std::nullopt;
    return TryParseNumber(text);
}

TEST(IntendedReading, TreesPrintedAsTextAreReadAsMeant) {
    for (const AngleUnit unit : {AngleUnit::Radians, AngleUnit::Degrees}) {
        TreeMaker maker(20270104, unit);
        std::mt19937 random(99);
        const double as[] = {-3, -2, -1.5, -0.5, 0.5, 1, 2, 3, 7};
        int checked = 0;
        for (int round = 0; round < 3000; ++round) {
            const double a = as[random() % 9];
            const Meant meant = maker.Make(a);
            if (meant.ill) continue;
            std::string substituted;
            for (const char c : meant.text)
                substituted += c == 'A' ? "(" + FormatDoubleUtf8(a, 15) + ")" : std::string(1, c);
            testing::RecordingSink sink;
            Evaluator evaluator(sink, [unit] { return unit; });
            const std::u16string text = evaluator.EvaluateExpression(FromUtf8(substituted));
            // The program's value, where there is one, is the text engine's.
            if (const std::optional<CompiledExpression> program = Compile(FromUtf8(meant.text))) {
                testing::RecordingSink programSink;
                Evaluator viaProgram(programSink, [unit] { return unit; });
                ASSERT_EQ(ToUtf8(program->ValueText(a, viaProgram)), ToUtf8(text)) << meant.text;
            }
            const std::optional<double> got = ValueOf(text);
            std::string where =
                meant.text + " at A=" + FormatDoubleUtf8(a, 17) + " gives " + ToUtf8(text);
            for (const std::string& message : sink.messages)
                where += " " + message;
            ++checked;
            if (!std::isfinite(meant.value)) {
                EXPECT_FALSE(got) << where << ", meant none";
                continue;
            }
            ASSERT_TRUE(got) << where << ", meant " << FormatDoubleUtf8(meant.value, 17);
            EXPECT_NEAR(*got, meant.value, 1e-9 * std::max(1.0, std::fabs(meant.value))) << where;
        }
        EXPECT_GT(checked, 2000);
    }
}

// F(a)OP is (F(a))OP for every prefix function and every operator that takes a left operand, in
// several places of a longer text.
TEST(IntendedReading, AFunctionsResultIsTheOperandOfWhatFollows) {
    const char* const functions[] = {"sin",    "cos",    "tan",    "ctg",    "ln",     "log", "abs",
                                     "arcsin", "arccos", "arctan", "arcctg", "arclog", "ex"};
    const char* const operators[] = {"^2", "^3", "^-1", "x2", "x-1", "x1/2", "x1/y3", "!"};
    const char* const contexts[] = {"@", "2*@", "1-@", "-@", "(@)+0", "5-@*2", "3^@", "@/4"};
    std::mt19937 random(31);
    std::uniform_real_distribution<double> argument(-3.0, 3.0);
    for (const AngleUnit unit : {AngleUnit::Radians, AngleUnit::Degrees}) {
        testing::RecordingSink sink;
        Evaluator evaluator(sink, [unit] { return unit; });
        for (const char* function : functions) {
            for (int i = 0; i < 6; ++i) {
                const std::string a = FormatDoubleUtf8(argument(random), 6);
                const std::string call = std::string(function) + "(" + a + ")";
                for (const char* op : operators) {
                    for (std::string context : contexts) {
                        const std::size_t at = context.find('@');
                        const std::string plain = std::string(context).replace(at, 1, call + op);
                        const std::string bracketed =
                            std::string(context).replace(at, 1, "(" + call + ")" + op);
                        EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(FromUtf8(plain))),
                                  ToUtf8(evaluator.EvaluateExpression(FromUtf8(bracketed))))
                            << plain << " against " << bracketed;
                        // And the program of the text gives the same.
                        if (const std::optional<CompiledExpression> program =
                                Compile(FromUtf8(plain))) {
                            EXPECT_EQ(ToUtf8(program->ValueText(0.0, evaluator)),
                                      ToUtf8(evaluator.EvaluateExpression(FromUtf8(plain))))
                                << plain;
                        }
                    }
                }
            }
        }
    }
}

// The value of a text at A is the text with "(A's value)" put in; a square is never negative and
// sin²+cos² is 1 within the 15-digit rounding.
TEST(IntendedReading, TheIdentitiesHoldAtEveryValueOfA) {
    const std::optional<CompiledExpression> square = Compile(u"sin(A)^2");
    const std::optional<CompiledExpression> pythagoras = Compile(u"sin(A)^2+cos(A)^2");
    const std::optional<CompiledExpression> negated = Compile(u"-A^2");
    ASSERT_TRUE(square && pythagoras && negated);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    for (const AngleUnit unit : {AngleUnit::Radians, AngleUnit::Degrees, AngleUnit::Gradians}) {
        const AngleQuestion question = [unit] { return unit; };
        testing::RecordingSink sink;
        Evaluator evaluator(sink, question);
        for (int i = 0; i < 2000; ++i) {
            const double a = i % 2 == 0 ? value(random) : value(random) / 1000.0;
            const std::string written = ToUtf8(FormatDouble(a));
            const std::optional<double> s = square->Value(a, question);
            ASSERT_TRUE(s) << written;
            EXPECT_GE(*s, 0.0) << written;
            const std::optional<double> one = pythagoras->Value(a, question);
            ASSERT_TRUE(one) << written;
            EXPECT_NEAR(*one, 1.0, 1e-14) << written;
            const std::optional<double> n = negated->Value(a, question);
            ASSERT_TRUE(n) << written;
            EXPECT_LE(*n, 0.0) << written;
            const std::string put = "(" + written + ")";
            EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(FromUtf8("sin" + put + "^2"))),
                      ToUtf8(WrittenResult(*s).View()))
                << written;
            EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(FromUtf8("-" + put + "^2"))),
                      ToUtf8(WrittenResult(*n).View()))
                << written;
        }
        EXPECT_TRUE(sink.messages.empty());
    }
}

}  // namespace
}  // namespace quorvane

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

// A printed expression, the value it was meant to have, and a bound on the relative error the
// engine's 15-digit rounding of every step may leave in it, carried up the tree: each step
// rounds once (kStep) and passes its operands' errors on by its condition number. `ill` marks
// one whose value the rounding may move across a discontinuity (a pole, a factorial's step, a
// negative base's integer exponent, a domain's edge) or beyond the tolerance.
struct Meant {
    std::string text;
    double value = 0.0;
    double error = 0.0;
    bool ill = false;
    bool literal = false;  // a number as written, which the engine reads exactly as meant
};

constexpr double kStep = 5e-15;

class TreeMaker {
  public:
    TreeMaker(std::uint32_t seed, AngleUnit unit) : random_(seed), unit_(unit) {}

    // A sum, with A standing for `a` wherever it appears; ill also when its error bound passes
    // a tenth of the comparison's tolerance.
    Meant Make(double a) {
        a_ = a;
        Meant made = Sum(0);
        if (!(made.error < 1e-10) || std::fabs(made.value) > 1e200) made.ill = true;
        return made;
    }

  private:
    unsigned Below(unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random_);
    }
    bool Chance(unsigned percent) { return Below(100) < percent; }

    // The step's result `value`, from operands whose errors reach it grown by `growth`.
    static void Step(Meant& into, double value, double carried) {
        into.value = value;
        // A failure is compared as one, whatever the errors were.
        into.error = std::isnan(value) ? 0.0 : carried + kStep;
        into.literal = false;
        if (std::isinf(value)) into.ill = true;
    }
    static void Join(Meant& into, const Meant& from) { into.ill = into.ill || from.ill; }

    // The angle in radians, reduced in its own unit first as the engine does.
    double Radians(double angle) const {
        if (unit_ == AngleUnit::Radians) return angle;
        return std::fmod(angle, 360.0) * std::numbers::pi / 180.0;
    }
    // The radian size of an angle's own error, which no reduction takes away.
    double Unreduced(double angle) const {
        return std::fabs(unit_ == AngleUnit::Radians ? angle : angle * std::numbers::pi / 180.0);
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
            const double absolute =
                std::fabs(sum.value) * sum.error + std::fabs(term.value) * term.error;
            sum.text += (plus ? "+" : "-") + term.text;
            Join(sum, term);
            Step(sum, value, absolute == 0.0 ? 0.0 : absolute / std::fabs(value));
        }
        return sum;
    }

    Meant Term(int depth) {
        Meant term = Unary(depth);
        const unsigned more = Below(2);
        for (unsigned i = 0; i < more; ++i) {
            const bool times = Chance(60);
            const Meant factor = Unary(depth);
            term.text += (times ? "*" : "/") + factor.text;
            Join(term, factor);
            // A divisor that is 0 only up to its error may be a tiny number to the engine.
            if (!times && factor.value == 0.0 && factor.error > kStep) term.ill = true;
            const double value = times                 ? term.value * factor.value
                                 : factor.value == 0.0 ? kNaN
                                                       : term.value / factor.value;
            Step(term, value, term.error + factor.error);
        }
        return term;
    }

    // A typed minus binds looser than "^" and the postfix names.
    Meant Unary(int depth) {
        if (!Chance(20)) return Power(depth);
        Meant negated = Chance(10) ? Unary(depth) : Power(depth);
        negated.text = "-" + negated.text;
        negated.value = -negated.value;
        negated.literal = false;
        return negated;
    }

    Meant Power(int depth) {
        Meant power = Primary(depth);
        const unsigned more = Below(depth == 0 ? 3 : 2);
        for (unsigned i = 0; i < more; ++i) {
            const unsigned which = Below(5);
            if (which < 2) {
                RaiseTo(power, depth);
            } else if (which == 2) {
                Postfix(power);
            } else {
                Root(power);
            }
        }
        return power;
    }

    // Whether a step's operand may cross 0 within its error.
    static bool NearZero(const Meant& operand) {
        return operand.error > 0.1 || (operand.value == 0.0 && operand.error > 0.0);
    }

    void RaiseTo(Meant& power, int depth) {
        const double x = power.value;
        const double ex = power.error;
        const Meant exponent = Exponent(depth);
        const double y = exponent.value;
        power.text += "^" + exponent.text;
        Join(power, exponent);
        // A negative base takes integer exponents only: a computed one near an integer may be
        // one in exact arithmetic and not after the rounding.
        if (x < 0 && !exponent.literal && std::fabs(y - std::nearbyint(y)) < 1e-6) power.ill = true;
        if (NearZero(power)) power.ill = true;
        const double value = (x == 0 && y < 0) || std::isnan(y) ? kNaN : std::pow(x, y);
        const double logBase = x == 0 ? 0.0 : std::log(std::fabs(x));
        Step(power, value, std::fabs(y) * ex + std::fabs(y * logBase) * exponent.error);
    }

    void Postfix(Meant& power) {
        static const char* const postfix[] = {"x2", "x-1", "x1/2"};
        const unsigned which = Below(3);
        const double x = power.value;
        const double ex = power.error;
        power.text += postfix[which];
        if (which > 0 && NearZero(power)) power.ill = true;
        const double value = which == 0   ? x * x
                             : which == 1 ? (x == 0 ? kNaN : 1.0 / x)
                                          : std::sqrt(x);
        Step(power, value, which == 0 ? 2 * ex : which == 1 ? ex : ex / 2);
    }

    void Root(Meant& power) {
        const double degrees[] = {2, 3, 5, -3};
        const double y = degrees[Below(4)];
        const double x = power.value;
        power.text += "x1/y" + FormatDoubleUtf8(y, 15);
        if (NearZero(power)) power.ill = true;
        const double value =
            x < 0 && std::fmod(y, 2.0) != 0 ? -std::pow(-x, 1.0 / y) : std::pow(x, 1.0 / y);
        Step(power, value, power.error / std::fabs(y));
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
        number.literal = true;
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
            primary.literal = true;
        } else if (kind < 5) {
            primary.value = a_;
            primary.text = "A";
            primary.literal = true;
        } else if (kind < 6) {
            const double numbers[] = {0.5, 2, 3, 1.5, 7, 30};
            primary.value = -numbers[Below(6)];
            primary.text = "(" + FormatDoubleUtf8(primary.value, 15) + ")";
            primary.literal = true;
        } else if (kind < 8) {
            primary = Sum(depth + 1);
            primary.text = "(" + primary.text + ")";
        } else {
            primary = Function(depth);
        }
        if (Chance(8)) {
            primary.text += "!";
            Factorial(primary);
        }
        return primary;
    }

    // The engine's factorial: the argument rounded half to even to a 32-bit integer, 1 below 1.
    static void Factorial(Meant& f) {
        const double x = f.value;
        if (!std::isfinite(x)) {
            Step(f, kNaN, 0.0);
            return;
        }
        const double half = std::fabs(x - std::floor(x) - 0.5);
        if (half < 10 * std::fabs(x) * f.error + 1e-12) f.ill = true;
        const double n = std::nearbyint(x);
        double product = 1.0;
        for (double i = 2; i <= n && i <= 171; ++i)
            product *= i;
        Step(f, n > 170 || n < -2147483648.0 ? kNaN : product, 0.0);
    }

    Meant Function(int depth) {
        static const char* const names[] = {"sin",    "cos",    "tan",    "ctg",    "ln",
                                            "log",    "abs",    "arcsin", "arccos", "arctan",
                                            "arcctg", "arclog", "ex"};
        const unsigned which = Below(13);
        Meant f = Sum(depth + 1);
        const double y = f.value;
        const double ey = f.error;
        f.text = std::string(names[which]) + "(" + f.text + ")";
        // The step's condition number |y f'(y) / f(y)|, which grows the argument's error.
        double growth = 1.0;
        double value = kNaN;
        const double r = Unreduced(y);
        const double s = Sine(y), c = Cosine(y);
        if (which <= 3 && (std::fabs(y) > 1e6 || (ey > 0 && (s == 0 || c == 0)))) f.ill = true;
        // An argument within its error of a domain's edge may be on either side of it.
        const auto edge = [&f, y, ey](double at) {
            if (std::fabs(y - at) <= 10 * std::fabs(y) * ey) f.ill = true;
        };
        switch (which) {
            case 0:
                value = s;
                growth = r * std::fabs(c / s);
                break;
            case 1:
                value = c;
                growth = r * std::fabs(s / c);
                break;
            case 2:
                value = c == 0 ? kNaN : s / c;
                growth = r / std::fabs(s * c);
                break;
            case 3:
                value = s == 0 ? kNaN : c / s;
                growth = r / std::fabs(s * c);
                break;
            case 4:
            case 5:
                edge(0);
                value = which == 4 ? std::log(y) : std::log10(y);
                growth = 1 / std::fabs(std::log(y));
                break;
            case 6:
                edge(0);
                value = std::fabs(y);
                break;
            case 7:
            case 8:
                edge(1);
                edge(-1);
                value = Turned(which == 7 ? std::asin(y) : std::acos(y));
                growth = std::fabs(
                    y / (std::sqrt(1 - y * y) * (which == 7 ? std::asin(y) : std::acos(y))));
                break;
            case 9:
                value = Turned(std::atan(y));
                growth = std::fabs(y / ((1 + y * y) * std::atan(y)));
                break;
            case 10:
                value = Turned(y == 0 ? std::numbers::pi / 2 : std::atan(1.0 / y));
                growth = y == 0 ? 0.0 : std::fabs(y / ((1 + y * y) * std::atan(1.0 / y)));
                break;
            case 11:
                value = std::pow(10.0, y);
                growth = std::fabs(y * std::log(10.0));
                break;
            default:
                value = std::exp(y);
                growth = std::fabs(y);
                break;
        }
        if (std::isnan(growth)) growth = 0.0;  // a failure, which the errors do not reach
        Step(f, value, ey == 0 ? 0.0 : growth * ey);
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

#include "algebra/exactforms.h"

#include <cmath>
#include <vector>

#include "algebra/notation.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "algebra/radicals.h"
#include "engine/concatenation.h"
#include "engine/operations.h"
#include "engine/utf.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

// What a group holds while its passes run.
struct Item {
    enum class Kind { Value, Token, Minus } kind;
    ex value;
    const OperatorToken* token = nullptr;
};

class NoForm {};

// The most digits a power's exact result may have, as in the notation's reader.
constexpr double kMostDigits = 20000;

double DigitsOf(const numeric& n) {
    if (n.is_zero()) return 1;
    const numeric magnitude = GiNaC::abs(n);
    return (static_cast<double>(GiNaC::numer(magnitude).int_length()) +
            static_cast<double>(GiNaC::denom(magnitude).int_length())) *
               0.30103 +
           1;
}

// A power of a root or of π beyond this has no school form, and GiNaC would take the
// coefficients to it at once.
constexpr long kHighestPowerOfAnExpression = 64;

// About how many digits writing `value` out takes: its numbers' digits, a power's base's times
// its exponent.
double SizeOf(const ex& value) {
    if (GiNaC::is_a<numeric>(value)) {
        const numeric& n = GiNaC::ex_to<numeric>(value);
        return n.is_rational() ? DigitsOf(n) : 20;
    }
    if (GiNaC::is_a<GiNaC::power>(value) && GiNaC::is_a<numeric>(value.op(1))) {
        const numeric& e = GiNaC::ex_to<numeric>(value.op(1));
        const double times = e.is_rational() ? GiNaC::abs(e).to_double() : 1;
        return SizeOf(value.op(0)) * std::max(1.0, times);
    }
    double size = 1;
    for (const ex& part : value)
        size += SizeOf(part);
    return size;
}

ex Power(const ex& base, const ex& exponent) {
    if (GiNaC::is_a<numeric>(exponent)) {
        const numeric& n = GiNaC::ex_to<numeric>(exponent);
        if (n.is_rational() && n.denom() > 1000) throw NoForm();
        if (!GiNaC::is_a<numeric>(base) && GiNaC::abs(n) > kHighestPowerOfAnExpression)
            throw NoForm();
        if (GiNaC::is_a<numeric>(base)) {
            const numeric& b = GiNaC::ex_to<numeric>(base);
            if (b.is_zero() && !n.is_pos_integer() && !(n.is_rational() && n.is_positive()))
                throw NoForm();
            if (b.is_zero() || GiNaC::abs(b) == 1) return NormalPower(base, exponent);
        }
        const double times = n.is_rational() ? GiNaC::abs(n).to_double() : 1;
        if (SizeOf(base) * std::max(1.0, times) > kMostDigits) throw NoForm();
    }
    return NormalPower(base, exponent);
}

ex Log10(const ex& u) {
    if (GiNaC::is_a<numeric>(u) && GiNaC::ex_to<numeric>(u).is_rational() &&
        GiNaC::ex_to<numeric>(u).is_positive()) {
        // 10^k for an integer k is k.
        const numeric n = GiNaC::ex_to<numeric>(u);
        for (int k = -30; k <= 30; ++k) {
            if (n == GiNaC::pow(numeric(10), k)) return k;
        }
    }
    return GiNaC::log(u) / GiNaC::log(ex(10));
}

class Translator {
  public:
    // With `variable`, "A" is read as it (a plotted function's text); without, it is no form.
    Translator(std::u16string_view text, AngleUnit unit, const GiNaC::symbol* variable = nullptr)
        : text_(text), unit_(unit), variable_(variable) {}

    ex Whole() {
        ex value = Group(false);
        if (at_ < text_.size()) throw NoForm();
        return value;
    }

  private:
    ex ToRadians(const ex& angle) const {
        switch (unit_) {
            case AngleUnit::Degrees:
                return angle * GiNaC::Pi / 180;
            case AngleUnit::Gradians:
                return angle * GiNaC::Pi / 200;
            default:
                return angle;
        }
    }
    ex FromRadians(const ex& angle) const {
        switch (unit_) {
            case AngleUnit::Degrees:
                return angle * 180 / GiNaC::Pi;
            case AngleUnit::Gradians:
                return angle * 200 / GiNaC::Pi;
            default:
                return angle;
        }
    }

    ex Apply(Op op, const ex& x, const ex& y) const {
        switch (op) {
            case Op::Factorial:
                if (!GiNaC::is_a<numeric>(x) || !GiNaC::ex_to<numeric>(x).is_nonneg_integer() ||
                    GiNaC::ex_to<numeric>(x) > 170) {
                    throw NoForm();
                }
                return GiNaC::factorial(x);
            case Op::Ln:
                return GiNaC::log(y);
            case Op::Sin:
                return GiNaC::sin(ToRadians(y));
            case Op::Cos:
                return GiNaC::cos(ToRadians(y));
            case Op::Tan:
                return GiNaC::tan(ToRadians(y));
            case Op::Ctg:
                return 1 / GiNaC::tan(ToRadians(y));
            case Op::Log:
                return Log10(y);
            case Op::Abs:
                return ExactAbs(y);
            case Op::ArcSin:
                return FromRadians(ExactArcSin(y));
            case Op::ArcCos:
                return FromRadians(ExactArcCos(y));
            case Op::ArcTan:
                return FromRadians(ExactArcTan(y));
            case Op::ArcCtg:
                return FromRadians(GiNaC::Pi / 2 - ExactArcTan(y));
            case Op::ArcLog:
                return Power(10, y);
            case Op::Power:
                return Power(x, y);
            case Op::Exp:
                return GiNaC::exp(y);
            case Op::Square:
                return Power(x, 2);
            case Op::Reciprocal:
                if (x.is_zero()) throw NoForm();
                return 1 / x;
            case Op::RootY:
                if (y.is_zero() || !GiNaC::is_a<numeric>(y)) throw NoForm();
                return Power(x, 1 / y);
            case Op::Sqrt:
                return Power(x, numeric(1, 2));
            case Op::Multiply:
                return x * y;
            case Op::Divide:
                if (y.is_zero()) throw NoForm();
                return x / y;
            case Op::Add:
                return x + y;
            case Op::Subtract:
                return x - y;
        }
        throw NoForm();
    }

    // The typed name of the vocabulary that starts at the current position, the longest.
    const OperatorToken* TokenHere() const {
        const OperatorToken* found = nullptr;
        const std::u16string_view rest = text_.substr(at_);
        for (const OperatorToken& token : kOperatorTokens) {
            if (token.op == Op::Subtract) continue;
            if (rest.starts_with(token.typed) &&
                (found == nullptr || token.typed.size() > found->typed.size())) {
                found = &token;
            }
        }
        return found;
    }

    ex Number() {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               ((text_[at_] >= u'0' && text_[at_] <= u'9') || text_[at_] == u'.')) {
            ++at_;
        }
        std::string digits;
        std::size_t decimals = 0;
        bool point = false;
        for (std::size_t i = start; i < at_; ++i) {
            if (text_[i] == u'.') {
                if (point) throw NoForm();
                point = true;
            } else {
                digits += static_cast<char>(text_[i]);
                if (point) ++decimals;
            }
        }
        if (digits.empty() || digits.size() > 40) throw NoForm();
        long exponent = 0;
        if (at_ < text_.size() && text_[at_] == u'E') {
            // A written number's exponent: "1E-05", "1.5E+300".
            ++at_;
            int sign = 1;
            if (at_ < text_.size() && (text_[at_] == u'+' || text_[at_] == u'-')) {
                sign = text_[at_] == u'-' ? -1 : 1;
                ++at_;
            }
            const std::size_t first = at_;
            while (at_ < text_.size() && text_[at_] >= u'0' && text_[at_] <= u'9' &&
                   at_ - first < 4)
                exponent = exponent * 10 + (text_[at_++] - u'0');
            if (at_ == first) throw NoForm();
            exponent *= sign;
        }
        const std::size_t nonZero = digits.find_first_not_of('0');
        const numeric whole(nonZero == std::string::npos ? "0" : digits.c_str() + nonZero);
        return whole * GiNaC::pow(numeric(10), numeric(exponent - static_cast<long>(decimals)));
    }

    // A bracketed group (or the whole text): its items, then the passes.
    ex Group(bool bracketed) {
        if (++depth_ > 100) throw NoForm();
        std::vector<Item> items;
        while (at_ < text_.size()) {
            const char16_t c = text_[at_];
            if (c == u')') {
                if (!bracketed) throw NoForm();
                ++at_;
                --depth_;
                return Reduce(items);
            }
            if (c == u'(') {
                ++at_;
                items.push_back({Item::Kind::Value, Group(true)});
            } else if ((c >= u'0' && c <= u'9') || c == u'.') {
                items.push_back({Item::Kind::Value, Number()});
            } else if (c == u'-') {
                ++at_;
                items.push_back({Item::Kind::Minus, 0});
            } else if (c == u'A' && variable_ != nullptr) {
                ++at_;
                items.push_back({Item::Kind::Value, *variable_});
            } else if (const OperatorToken* token = TokenHere()) {
                at_ += token->typed.size();
                items.push_back({Item::Kind::Token, 0, token});
            } else {
                throw NoForm();
            }
        }
        // The engine closes what the text leaves open.
        --depth_;
        return Reduce(items);
    }

    static bool IsValue(const std::vector<Item>& items, std::size_t i) {
        return i < items.size() && items[i].kind == Item::Kind::Value;
    }

    // The value read to the right of position i: a value, or a sign marker and a value.
    static std::optional<std::pair<ex, std::size_t>> RightOperand(const std::vector<Item>& items,
                                                                  std::size_t i) {
        if (IsValue(items, i)) return std::pair{items[i].value, std::size_t{1}};
        if (i < items.size() && items[i].kind == Item::Kind::Minus && IsValue(items, i + 1))
            return std::pair{ex(-items[i + 1].value), std::size_t{2}};
        return std::nullopt;
    }

    void Pass(std::vector<Item>& items, int level) const {
        for (std::size_t i = 0; i < items.size();) {
            if (items[i].kind != Item::Kind::Token || items[i].token->level != level) {
                ++i;
                continue;
            }
            const OperatorToken& token = *items[i].token;
            const bool left = token.reader != Reader::Right;
            const bool right = token.reader != Reader::Left;
            if (left && (i == 0 || !IsValue(items, i - 1))) throw NoForm();
            ex x = left ? items[i - 1].value : ex(0), y = 0;
            std::size_t rightCount = 0;
            if (right) {
                const auto operand = RightOperand(items, i + 1);
                if (!operand) throw NoForm();
                y = operand->first;
                rightCount = operand->second;
            }
            const ex result = Apply(token.op, x, y);
            const std::size_t first = left ? i - 1 : i;
            items.erase(items.begin() + static_cast<long>(first),
                        items.begin() + static_cast<long>(i + 1 + rightCount));
            items.insert(items.begin() + static_cast<long>(first), {Item::Kind::Value, result});
            i = first;
        }
    }

    ex Reduce(std::vector<Item>& items) const {
        if (items.empty()) throw NoForm();
        Pass(items, 1);
        Pass(items, 2);
        // A minus not after a value is the sign of what follows.
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i].kind != Item::Kind::Minus) continue;
            if (i > 0 && IsValue(items, i - 1)) continue;
            if (!IsValue(items, i + 1)) throw NoForm();
            items[i + 1].value = -items[i + 1].value;
            items.erase(items.begin() + static_cast<long>(i));
        }
        Pass(items, 3);
        // Sums and differences, left to right.
        if (!IsValue(items, 0)) throw NoForm();
        ex value = items[0].value;
        for (std::size_t i = 1; i < items.size(); i += 2) {
            const bool minus = items[i].kind == Item::Kind::Minus;
            const bool plus = items[i].kind == Item::Kind::Token && items[i].token->op == Op::Add;
            if ((!minus && !plus) || !IsValue(items, i + 1)) throw NoForm();
            value = minus ? value - items[i + 1].value : value + items[i + 1].value;
        }
        return value;
    }

    std::u16string_view text_;
    AngleUnit unit_;
    const GiNaC::symbol* variable_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

bool IsRationalNumber(const ex& value) {
    return GiNaC::is_a<numeric>(value) && GiNaC::ex_to<numeric>(value).is_rational();
}

bool SmallRational(const ex& value) {
    if (!IsRationalNumber(value)) return false;
    const numeric& n = GiNaC::ex_to<numeric>(value);
    return n.numer().int_length() <= 64 && n.denom() <= 1000000;
}

// r·√n (n a positive integer) or r alone, r a small rational.
bool IsSurdTerm(const ex& term) {
    if (SmallRational(term)) return true;
    const auto isRoot = [](const ex& e) {
        return GiNaC::is_a<GiNaC::power>(e) && e.op(1).is_equal(numeric(1, 2)) &&
               GiNaC::is_a<numeric>(e.op(0)) && GiNaC::ex_to<numeric>(e.op(0)).is_pos_integer();
    };
    if (isRoot(term)) return true;
    if (GiNaC::is_a<GiNaC::mul>(term) && term.nops() == 2) {
        return (SmallRational(term.op(0)) && isRoot(term.op(1))) ||
               (SmallRational(term.op(1)) && isRoot(term.op(0)));
    }
    return false;
}

}  // namespace

std::optional<ex> EngineValue(std::u16string_view text, AngleUnit unit) {
    if (text.empty() || text.size() > kLongestExactText) return std::nullopt;
    if (text.find(u'A') != std::u16string_view::npos) return std::nullopt;
    if (!ConcatenationPlaces(text).empty()) return std::nullopt;
    try {
        return Exact(Translator(text, unit).Whole());
    } catch (const NoForm&) {
        return std::nullopt;
    } catch (const std::exception&) {
        // GiNaC's refusals (a pole) and our AlgebraFailure alike: no form.
        return std::nullopt;
    }
}

namespace {

// The text with every "A" a bracketed number, as the plotter hands it to the engine, so the
// engine's concatenation shows as it would while sampling.
std::u16string Sampled(std::u16string_view text) {
    std::u16string sampled;
    for (const char16_t c : text) {
        if (c == u'A') {
            sampled += u"(1)";
        } else {
            sampled += c;
        }
    }
    return sampled;
}

std::optional<ex> FunctionOfA(std::u16string_view text, const GiNaC::symbol& a) {
    if (!ConcatenationPlaces(Sampled(text)).empty()) return std::nullopt;
    try {
        return Translator(text, AngleUnit::Radians, &a).Whole();
    } catch (const NoForm&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool HasAngles(const ex& value) {
    const ex w = GiNaC::wild();
    return value.has(GiNaC::sin(w)) || value.has(GiNaC::cos(w)) || value.has(GiNaC::tan(w)) ||
           value.has(GiNaC::asin(w)) || value.has(GiNaC::acos(w)) || value.has(GiNaC::atan(w));
}

// Whether two functions of a agree at a few points where both are defined (at least one).
bool SameFunction(const ex& f, const ex& g, const GiNaC::symbol& a) {
    int compared = 0;
    for (const double x : {0.7, 1.3, 2.9, -0.6}) {
        try {
            const ex fx = GiNaC::evalf(f.subs(a == x)), gx = GiNaC::evalf(g.subs(a == x));
            if (!GiNaC::is_a<numeric>(fx) || !GiNaC::is_a<numeric>(gx)) continue;
            const numeric u = GiNaC::ex_to<numeric>(fx), v = GiNaC::ex_to<numeric>(gx);
            if (!u.is_real() || !v.is_real()) continue;
            const double p = u.to_double(), q = v.to_double();
            if (!std::isfinite(p) || !std::isfinite(q)) continue;
            if (std::abs(p - q) > 1e-9 * std::max(1.0, std::abs(p))) return false;
            ++compared;
        } catch (const std::exception&) {
            // Undefined there (a pole): another point decides.
        }
    }
    return compared > 0;
}

}  // namespace

std::optional<std::u16string> EngineDerivative(std::u16string_view text, AngleUnit unit,
                                               int order) {
    if (text.empty() || text.size() > kLongestExactText || order < 1 || order > kHighestDerivative)
        return std::nullopt;
    const GiNaC::symbol a("A");
    const std::optional<ex> f = FunctionOfA(text, a);
    // In degrees the engine's sin(u) is sin(πu/180): the printed derivative would be read in
    // degrees again, so angles are left to the difference quotient there.
    if (!f || (unit != AngleUnit::Radians && HasAngles(*f))) return std::nullopt;
    try {
        const ex derivative = Simplify(GiNaC::diff(*f, a, order));
        if (SizeOf(derivative) > kLongestDerivativeText) return std::nullopt;
        const ex x = StandardVariables().x;
        std::optional<std::u16string> written = EngineText(derivative.subs(a == x));
        if (!written || written->empty() || written->size() > kLongestDerivativeText)
            return std::nullopt;
        // Only a text that reads back to the derivative is drawn in its place.
        const std::optional<ex> back = FunctionOfA(*written, a);
        if (!back || !SameFunction(derivative, *back, a)) return std::nullopt;
        return written;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IsSchoolForm(const ex& value) {
    if (SmallRational(value)) return true;
    if (GiNaC::is_a<GiNaC::add>(value)) {
        if (value.nops() > 3) return false;
        for (const ex& term : value) {
            if (!IsSurdTerm(term)) return false;
        }
        return true;
    }
    if (IsSurdTerm(value)) return true;
    // r·π.
    if (value.is_equal(GiNaC::Pi)) return true;
    if (GiNaC::is_a<GiNaC::mul>(value) && value.nops() == 2) {
        return (SmallRational(value.op(0)) && value.op(1).is_equal(GiNaC::Pi)) ||
               (SmallRational(value.op(1)) && value.op(0).is_equal(GiNaC::Pi));
    }
    return false;
}

bool Agrees(const ex& exact, double decimal) {
    const long previous = GiNaC::Digits;
    GiNaC::Digits = 30;
    const ex approximate = GiNaC::evalf(exact);
    GiNaC::Digits = previous;
    if (!GiNaC::is_a<numeric>(approximate) || !GiNaC::ex_to<numeric>(approximate).is_real())
        return false;
    const double value = GiNaC::ex_to<numeric>(approximate).to_double();
    if (!std::isfinite(value) || !std::isfinite(decimal)) return false;
    return std::abs(value - decimal) <= 1e-12 * std::max(1.0, std::abs(value));
}

std::optional<std::u16string> ExactForm(std::u16string_view text, AngleUnit unit, double decimal,
                                        std::u16string_view decimalText) {
    const std::optional<ex> value = EngineValue(text, unit);
    if (!value || !IsSchoolForm(*value) || !Agrees(*value, decimal)) return std::nullopt;
    std::u16string shown = PlainText(*value);
    // Nothing to add where the decimal is the exact value already ("0.5" for 1/2 is not).
    if (shown == decimalText) return std::nullopt;
    return shown;
}

namespace {

// The roots of each linear and quadratic factor of the polynomial.
std::vector<ex> FactorRoots(const ex& polynomial, const GiNaC::symbol& x) {
    std::vector<ex> roots;
    const ex factored = GiNaC::factor(polynomial);
    const auto take = [&](const ex& factor) {
        const ex base = GiNaC::is_a<GiNaC::power>(factor) ? factor.op(0) : factor;
        if (!base.is_polynomial(x)) return;
        const int degree = base.degree(x);
        if (degree == 1) {
            roots.push_back(Exact(-base.coeff(x, 0) / base.coeff(x, 1)));
        } else if (degree == 2) {
            const ex a = base.coeff(x, 2), b = base.coeff(x, 1), c = base.coeff(x, 0);
            const ex root = NormalPower(GiNaC::expand(b * b - 4 * a * c), numeric(1, 2));
            roots.push_back(Exact((-b + root) / (2 * a)));
            roots.push_back(Exact((-b - root) / (2 * a)));
        }
    };
    if (GiNaC::is_a<GiNaC::mul>(factored)) {
        for (const ex& factor : factored)
            take(factor);
    } else {
        take(factored);
    }
    return roots;
}

bool IsSchoolNumber(const ex& value) {
    if (IsSchoolForm(value)) return true;
    const ex re = value.real_part(), im = value.imag_part();
    return !im.is_zero() && (re.is_zero() || IsSchoolForm(re)) && IsSchoolForm(im);
}

}  // namespace

std::vector<std::u16string> ExactRootLines(const std::vector<std::u16string>& coefficients,
                                           const std::vector<std::u16string>& lines) {
    try {
        const GiNaC::symbol& x = StandardVariables().x;
        ex polynomial = 0;
        const int degree = static_cast<int>(coefficients.size()) - 1;
        for (int i = 0; i <= degree; ++i) {
            const std::optional<ex> c =
                EngineValue(coefficients[static_cast<std::size_t>(i)], AngleUnit::Radians);
            if (!c || !IsRationalNumber(*c)) return lines;
            polynomial += *c * GiNaC::pow(x, degree - i);
        }
        const std::vector<ex> roots = FactorRoots(polynomial, x);
        std::vector<std::u16string> shown;
        for (const std::u16string& line : lines) {
            // "x1 = VALUE[（k重根）]": the value read in the notation (a+bi included).
            const std::size_t equals = line.find(u" = ");
            std::size_t end = line.find(u'（');
            if (end == std::u16string::npos) end = line.size();
            std::optional<ex> value;
            if (equals != std::u16string::npos) {
                try {
                    value = GiNaC::evalf(ParseNotation(line.substr(equals + 3, end - equals - 3)));
                } catch (const std::exception&) {
                }
            }
            std::u16string replaced = line;
            for (const ex& root : roots) {
                if (!value || !IsSchoolNumber(root)) continue;
                const ex difference = GiNaC::evalf(GiNaC::abs(GiNaC::evalf(root) - *value));
                const ex size = GiNaC::evalf(GiNaC::abs(*value));
                if (!GiNaC::is_a<numeric>(difference) || !GiNaC::is_a<numeric>(size)) continue;
                const double scale = std::max(1.0, GiNaC::ex_to<numeric>(size).to_double());
                if (GiNaC::ex_to<numeric>(difference).to_double() > 1e-9 * scale) continue;
                const std::u16string form = PlainText(root);
                const std::u16string decimal = line.substr(equals + 3, end - equals - 3);
                if (form != decimal) {
                    replaced = Joined(
                        {line.substr(0, equals + 3), form, u" ≈ ", decimal, line.substr(end)});
                }
                break;
            }
            shown.push_back(replaced);
        }
        return shown;
    } catch (const std::exception&) {
        return lines;
    }
}

}  // namespace quorvane::algebra

#include "algebra/notation.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "algebra/failure.h"
#include "algebra/radicals.h"
#include "engine/widthfold.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

// Brackets and powers nest this deep at most: deeper text is no one's formula, and the reading
// recurses once per level.
constexpr int kDeepest = 100;

enum class Name {
    Sin,
    Cos,
    Tan,
    ArcSin,
    ArcCos,
    ArcTan,
    Ln,
    Log,
    Abs,
    Sqrt,
    Exp,
    Pi,
    E,
    I,
    X,
    Y,
    Z,
};

struct NameRow {
    std::u16string_view text;
    Name name;
    bool function;
};

// Longer names first, so "arcsin" is not read as "a…" and "exp" not as "e" "x" "p".
constexpr std::array<NameRow, 20> kNames{{
    {u"arcsin", Name::ArcSin, true}, {u"arccos", Name::ArcCos, true},
    {u"arctan", Name::ArcTan, true}, {u"asin", Name::ArcSin, true},
    {u"acos", Name::ArcCos, true},   {u"atan", Name::ArcTan, true},
    {u"sqrt", Name::Sqrt, true},     {u"sin", Name::Sin, true},
    {u"cos", Name::Cos, true},       {u"tan", Name::Tan, true},
    {u"exp", Name::Exp, true},       {u"abs", Name::Abs, true},
    {u"log", Name::Log, true},       {u"ln", Name::Ln, true},
    {u"pi", Name::Pi, false},        {u"e", Name::E, false},
    {u"i", Name::I, false},          {u"x", Name::X, false},
    {u"y", Name::Y, false},          {u"z", Name::Z, false},
}};

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Exponents of expressions with variables stay below this: school algebra has no larger ones.
const numeric kHighestSymbolicPower(10000);
const numeric kHighestRootOrder(1000);

// The power's result would have more digits than any school answer: refused before GiNaC
// starts on it.
constexpr double kMostDigits = 20000;

double DigitsOf(const numeric& value) {
    if (value.is_zero()) return 1;
    const numeric magnitude = GiNaC::abs(value);
    const double digits = static_cast<double>(GiNaC::numer(magnitude).int_length()) +
                          static_cast<double>(GiNaC::denom(magnitude).int_length());
    return digits * 0.30103 + 1;
}

class Reader {
  public:
    explicit Reader(std::u16string_view text) : text_(FoldWidth(text)) {}

    ex Read() {
        SkipBlanks();
        if (AtEnd()) throw AlgebraFailure(u"请输入表达式");
        ex value = Sum();
        SkipBlanks();
        if (!AtEnd()) {
            if (Peek() == u')') Fail(u"有多余的右括号");
            if (Peek() == u'|') Fail(u"有多余的绝对值符号");
            Unexpected();
        }
        return value;
    }

  private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : text_[at_]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[at_]))
            ++at_;
    }
    // The character position of `index` counted from 1, a surrogate pair being one character.
    std::size_t PositionOf(std::size_t index) const {
        std::size_t position = 1;
        for (std::size_t i = 0; i < index && i < text_.size(); ++i) {
            if (text_[i] < 0xDC00 || text_[i] > 0xDFFF) ++position;
        }
        return position;
    }
    [[noreturn]] void FailAt(std::size_t index, std::u16string_view what) const {
        throw AlgebraFailure(AtPosition(PositionOf(index), what));
    }
    [[noreturn]] void Fail(std::u16string_view what) const { FailAt(at_, what); }
    [[noreturn]] void Unexpected() const {
        if (AtEnd()) Fail(u"缺少数或变量");
        const char16_t c = Peek();
        if (IsDigit(c) || c == u'.') Fail(u"的数前缺少运算符");
        std::u16string what = u"的“";
        what += c;
        if (c >= 0xD800 && c <= 0xDBFF && at_ + 1 < text_.size()) what += text_[at_ + 1];
        what += u"”无法识别";
        Fail(what);
    }

    struct Depth {
        explicit Depth(Reader& reader) : reader_(reader) {
            if (++reader_.depth_ > kDeepest) reader_.Fail(u"括号嵌套过深");
        }
        ~Depth() { --reader_.depth_; }
        Reader& reader_;
    };

    // Builds a value where GiNaC may refuse it (a pole, an undefined function value); the
    // refusal names the place.
    template <typename Build>
    ex Guarded(std::size_t index, Build build) {
        try {
            return build();
        } catch (const AlgebraFailure&) {
            throw;
        } catch (const std::exception&) {
            FailAt(index, u"的运算无定义");
        }
    }

    ex Sum() {
        Depth depth(*this);
        ex value = Product();
        for (;;) {
            SkipBlanks();
            const char16_t c = Peek();
            if (c != u'+' && c != u'-' && c != u'\u2212') return value;
            ++at_;
            const ex term = Product();
            value = c == u'+' ? value + term : value - term;
        }
    }

    // Whether the next character starts a factor written right after another ("2x", "x(x+1)").
    bool StartsImplicitFactor() const {
        const char16_t c = Peek();
        return IsLetter(c) || c == u'(' || c == u'\u221A' || c == u'\u03C0' ||
               (c == u'|' && bars_ == 0);
    }

    ex Product() {
        ex value = Signed();
        for (;;) {
            SkipBlanks();
            const char16_t c = Peek();
            const std::size_t start = at_;
            if (c == u'*' || c == u'\u00B7' || c == u'\u22C5') {
                ++at_;
                const ex factor = Signed();
                value = Guarded(start, [&] { return value * factor; });
            } else if (c == u'/') {
                ++at_;
                const ex divisor = Signed();
                if (divisor.is_zero()) FailAt(start, u"除数为零");
                value = Guarded(start, [&] { return value / divisor; });
            } else if (StartsImplicitFactor()) {
                const ex factor = Power();
                value = Guarded(start, [&] { return value * factor; });
            } else if (IsDigit(c) || c == u'.') {
                Fail(u"的数前缺少运算符");
            } else {
                return value;
            }
        }
    }

    ex Signed() {
        Depth depth(*this);
        SkipBlanks();
        const char16_t c = Peek();
        if (c == u'-' || c == u'\u2212') {
            ++at_;
            return -Signed();
        }
        if (c == u'+') {
            ++at_;
            return Signed();
        }
        return Power();
    }

    ex Power() {
        ex base = Postfix();
        SkipBlanks();
        if (Peek() != u'^') return base;
        const std::size_t start = at_;
        ++at_;
        const ex exponent = Signed();
        return RaisedTo(base, exponent, start);
    }

    ex RaisedTo(const ex& base, const ex& exponent, std::size_t index) {
        // A root of a high order: GiNaC's simplification makes a polynomial of that degree.
        if (GiNaC::is_a<numeric>(exponent) && GiNaC::ex_to<numeric>(exponent).is_rational() &&
            GiNaC::ex_to<numeric>(exponent).denom() > kHighestRootOrder) {
            FailAt(index, u"的开方次数过高");
        }
        if (GiNaC::is_a<numeric>(base) && GiNaC::is_a<numeric>(exponent))
            CheckNumberPower(GiNaC::ex_to<numeric>(base), GiNaC::ex_to<numeric>(exponent), index);
        if (!GiNaC::is_a<numeric>(base) && GiNaC::is_a<numeric>(exponent))
            CheckSymbolicPower(base, GiNaC::ex_to<numeric>(exponent), index);
        // e^u is exp(u), which GiNaC differentiates and simplifies as such.
        if (base.is_equal(GiNaC::exp(ex(1))))
            return Guarded(index, [&] { return GiNaC::exp(exponent); });
        return Guarded(index, [&] { return NormalPower(base, exponent); });
    }

    // A number to a number's power: defined, and not too long to write.
    void CheckNumberPower(const numeric& b, const numeric& n, std::size_t index) const {
        if (b.is_zero() && n.is_zero()) FailAt(index, u"的 0^0 无定义");
        if (b.is_zero() && !n.is_real()) FailAt(index, u"的运算无定义");
        if (b.is_zero() && n.is_negative()) FailAt(index, u"除数为零");
        const bool grows = !b.is_zero() && GiNaC::abs(b) != 1;
        if (grows && DigitsOf(b) * GiNaC::abs(n).to_double() > kMostDigits)
            FailAt(index, u"的乘方结果过大");
    }

    // An expression to a number's power. GiNaC takes a sum's or product's numeric factors to the
    // power at once, and merges a power of a power: (2x+2)^n holds 2^n.
    void CheckSymbolicPower(const ex& base, const numeric& exponent, std::size_t index) const {
        const numeric n = GiNaC::abs(exponent);
        numeric inner = 1;
        double coefficientDigits = 0;
        const auto look = [&](const ex& factor) {
            if (GiNaC::is_a<GiNaC::power>(factor) && GiNaC::is_a<numeric>(factor.op(1)))
                inner = std::max(inner, GiNaC::abs(GiNaC::ex_to<numeric>(factor.op(1))));
            if (GiNaC::is_a<numeric>(factor)) {
                const numeric& c = GiNaC::ex_to<numeric>(factor);
                if (!c.is_zero() && GiNaC::abs(c) != 1) coefficientDigits += DigitsOf(c);
            }
        };
        if (GiNaC::is_a<GiNaC::mul>(base)) {
            for (const ex& factor : base)
                look(factor);
        } else {
            look(base);
        }
        if (n * inner > kHighestSymbolicPower) FailAt(index, u"的指数过大");
        if (coefficientDigits * n.to_double() > kMostDigits) FailAt(index, u"的乘方结果过大");
    }

    ex Postfix() {
        ex value = Primary();
        for (;;) {
            SkipBlanks();
            const std::size_t start = at_;
            if (Peek() == u'!') {
                ++at_;
                value = Factorial(value, start);
            } else if (Peek() == u'\u00B0') {
                ++at_;
                value = value * GiNaC::Pi / 180;
            } else {
                return value;
            }
        }
    }

    ex Factorial(const ex& value, std::size_t index) {
        if (!GiNaC::is_a<numeric>(value) || !GiNaC::ex_to<numeric>(value).is_nonneg_integer())
            FailAt(index, u"的阶乘只对非负整数有定义");
        if (GiNaC::ex_to<numeric>(value) > 3000) FailAt(index, u"的阶乘结果过大");
        return GiNaC::factorial(value);
    }

    ex Bracketed(char16_t close, std::u16string_view missing) {
        ex value = Sum();
        SkipBlanks();
        if (Peek() != close) {
            if (AtEnd() || Peek() == u')' || Peek() == u'|') Fail(missing);
            Unexpected();
        }
        ++at_;
        return value;
    }

    ex Primary() {
        SkipBlanks();
        const char16_t c = Peek();
        const std::size_t start = at_;
        if (IsDigit(c) || c == u'.') return Number();
        if (c == u'(') {
            ++at_;
            return Bracketed(u')', u"缺少右括号");
        }
        if (c == u'|') {
            ++at_;
            ++bars_;
            const ex inner = Bracketed(u'|', u"缺少绝对值的右边竖线");
            --bars_;
            return Guarded(start, [&] { return ExactAbs(inner); });
        }
        if (c == u'\u221A') {
            ++at_;
            const ex radicand = Postfix();
            return RaisedTo(radicand, numeric(1, 2), start);
        }
        if (c == u'\u03C0') {
            ++at_;
            return GiNaC::Pi;
        }
        if (IsLetter(c)) return Named();
        Unexpected();
    }

    ex Number() {
        const std::size_t start = at_;
        std::string digits;
        std::size_t decimals = 0;
        bool point = false;
        while (!AtEnd() && (IsDigit(Peek()) || Peek() == u'.')) {
            if (Peek() == u'.') {
                if (point) Fail(u"的小数点多余");
                point = true;
            } else {
                digits += static_cast<char>(Peek());
                if (point) ++decimals;
            }
            ++at_;
        }
        if (digits.empty()) FailAt(start, u"的小数点后缺少数字");
        const std::size_t first = digits.find_first_not_of('0');
        const numeric whole(first == std::string::npos ? "0" : digits.c_str() + first);
        return whole / GiNaC::pow(numeric(10), numeric(static_cast<long>(decimals)));
    }

    ex Named() {
        const std::size_t start = at_;
        const std::u16string_view rest = std::u16string_view(text_).substr(at_);
        for (const NameRow& row : kNames) {
            if (!rest.starts_with(row.text)) continue;
            at_ += row.text.size();
            if (!row.function) return Constant(row.name);
            SkipBlanks();
            if (Peek() != u'(') {
                FailAt(start, Joined(u"的 ", row.text, u" 后缺少左括号"));
            }
            ++at_;
            const ex argument = Bracketed(u')', u"缺少右括号");
            return Guarded(start, [&] { return Applied(row.name, argument); });
        }
        std::u16string what = u"的“";
        what += Peek();
        what += u"”不是可用的变量（变量为 x、y、z）";
        Fail(what);
    }

    static std::u16string Joined(std::u16string_view a, std::u16string_view b,
                                 std::u16string_view c) {
        std::u16string joined(a);
        joined += b;
        joined += c;
        return joined;
    }

    static ex Constant(Name name) {
        const Variables& variables = StandardVariables();
        switch (name) {
            case Name::Pi:
                return GiNaC::Pi;
            case Name::E:
                return GiNaC::exp(ex(1));
            case Name::I:
                return GiNaC::I;
            case Name::X:
                return variables.x;
            case Name::Y:
                return variables.y;
            case Name::Z:
                return variables.z;
            default:
                return 0;
        }
    }

    static ex Applied(Name name, const ex& u) {
        switch (name) {
            case Name::Sin:
                return GiNaC::sin(u);
            case Name::Cos:
                return GiNaC::cos(u);
            case Name::Tan:
                return GiNaC::tan(u);
            case Name::ArcSin:
                return ExactArcSin(u);
            case Name::ArcCos:
                return ExactArcCos(u);
            case Name::ArcTan:
                return ExactArcTan(u);
            case Name::Ln:
                return GiNaC::log(u);
            case Name::Log:
                return GiNaC::log(u) / GiNaC::log(ex(10));
            case Name::Abs:
                return ExactAbs(u);
            case Name::Sqrt:
                return NormalPower(u, numeric(1, 2));
            case Name::Exp:
                return GiNaC::exp(u);
            default:
                return u;
        }
    }

    std::u16string text_;
    std::size_t at_ = 0;
    int depth_ = 0;
    int bars_ = 0;
};

}  // namespace

std::u16string AtPosition(std::size_t position, std::u16string_view what) {
    std::u16string message = u"第 ";
    for (const char c : std::to_string(position))
        message += static_cast<char16_t>(c);
    message += u" 个字符处";
    message += what;
    return message;
}

const Variables& StandardVariables() {
    // Symbols compare by identity: one set for the whole program, made on first use.
    static const Variables variables;
    return variables;
}

GiNaC::ex ParseNotation(std::u16string_view text) {
    if (text.size() > kLongestNotation) throw AlgebraFailure(u"表达式过长");
    return Reader(text).Read();
}

}  // namespace quorvane::algebra

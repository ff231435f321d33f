#include "statistics/exactdecimal.h"

#include <cmath>
#include <cstdlib>

#include "engine/decimaldigits.h"
#include "engine/numbertext.h"

namespace quorvane::statistics {

namespace {

// The largest exponent a text read here is written with.
constexpr long kLargestExponent = kLargestWrittenExponent;
// A text beyond these is read by its caller as the engine writes it: no double has digits or
// magnitudes past them, and exact sums of such texts would only cost time and memory.
constexpr std::size_t kMostDigits = 400;
constexpr long kFarthestOrder = 400;

ExactInteger Integer(std::int64_t value) {
    return ExactInteger::FromInt64(value);
}

// 10^15 < 2^50: every 15-digit quotient or root has at most 50 bits.
constexpr int kQuotientBits = 50;
constexpr std::int64_t kLowest15 = 100000000000000;  // 10^14
constexpr std::int64_t kBeyond15 = 10 * kLowest15;   // 10^15

// floor(n / d) for 0 <= n / d < 2^kQuotientBits, found bit by bit from products alone, so the
// integer type needs no division.
std::int64_t FloorQuotient(const ExactInteger& n, const ExactInteger& d) {
    std::int64_t q = 0;
    for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
        const std::int64_t trial = q | (std::int64_t{1} << bit);
        if (Compare(d * Integer(trial), n) <= 0) q = trial;
    }
    return q;
}

// floor(sqrt(n / d)) for 0 <= sqrt(n / d) < 2^kQuotientBits.
std::int64_t FloorRoot(const ExactInteger& n, const ExactInteger& d) {
    std::int64_t q = 0;
    for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
        const std::int64_t trial = q | (std::int64_t{1} << bit);
        const ExactInteger t = Integer(trial);
        if (Compare(d * (t * t), n) <= 0) q = trial;
    }
    return q;
}

// The double of ±q × 10^-k, read from its text so it is the one nearest.
std::optional<double> FromDigits(bool negative, std::int64_t q, int k) {
    std::u16string text;
    if (negative) text += u'-';
    for (char c : std::to_string(q))
        text += static_cast<char16_t>(c);
    text += u'E';
    for (char c : std::to_string(-k))
        text += static_cast<char16_t>(c);
    return TryParseNumber(text);
}

// n·10^t / d as the pair (n', d') of integers.
void ScaleBy(const ExactInteger& n, const ExactInteger& d, long t, ExactInteger& scaledN,
             ExactInteger& scaledD) {
    scaledN = n;
    scaledD = d;
    if (t >= 0)
        scaledN.MultiplyByPowerOfTen(static_cast<unsigned>(t));
    else
        scaledD.MultiplyByPowerOfTen(static_cast<unsigned>(-t));
}

// log10(n / d) to within about one.
long EstimateLog10(const ExactInteger& n, const ExactInteger& d) {
    const double bits = static_cast<double>(n.BitLength()) - static_cast<double>(d.BitLength());
    return static_cast<long>(std::floor(bits * 0.30102999566398120));
}

}  // namespace

std::optional<DecimalText> ReadDecimal(std::u16string_view text) {
    std::optional<DecimalDigits> read = ReadDecimalDigits(text);
    if (!read) return std::nullopt;
    if (read->digits.empty()) return DecimalText{};
    const long order = read->exponent + static_cast<long>(read->digits.size());
    if (read->digits.size() > kMostDigits || order > kFarthestOrder || order < -kFarthestOrder)
        return std::nullopt;
    return DecimalText{read->negative, std::move(read->digits), static_cast<int>(read->exponent)};
}

std::optional<ShortDecimal> ReadShortDecimal(std::u16string_view text) {
    ShortDecimal decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        decimal.negative = text[i] == u'-';
        ++i;
    }
    int count = 0;
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            any = true;
            if (decimal.digits != 0 || c != u'0') ++count;
            if (count > kShortDigits) return std::nullopt;
            decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(c - u'0');
            if (point) --decimal.exponent;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any) return std::nullopt;
    return decimal;
}

int CompareDecimals(const DecimalText& a, const DecimalText& b) {
    const int signA = a.digits.empty() ? 0 : (a.negative ? -1 : 1);
    const int signB = b.digits.empty() ? 0 : (b.negative ? -1 : 1);
    if (signA != signB) return signA < signB ? -1 : 1;
    if (signA == 0) return 0;
    // The position of the leading digit orders the magnitudes, then the digits themselves.
    int magnitude = 0;
    const long orderA = static_cast<long>(a.digits.size()) + a.exponent;
    const long orderB = static_cast<long>(b.digits.size()) + b.exponent;
    if (orderA != orderB) {
        magnitude = orderA < orderB ? -1 : 1;
    } else {
        const int digits = a.digits.compare(b.digits);
        magnitude = digits < 0 ? -1 : (digits > 0 ? 1 : 0);
    }
    return signA * magnitude;
}

Scaled Scaled::FromInteger(std::int64_t value) {
    Scaled scaled;
    scaled.mantissa_ = Integer(value);
    return scaled;
}

Scaled Scaled::FromDecimal(const DecimalText& decimal) {
    Scaled scaled;
    scaled.mantissa_ = ExactInteger::FromDigits(decimal.digits);
    if (decimal.negative) scaled.mantissa_ = -scaled.mantissa_;
    scaled.exponent_ = decimal.exponent;
    return scaled;
}

void Scaled::LowerExponentTo(int exponent) {
    if (exponent >= exponent_) return;
    if (mantissa_.Sign() != 0)
        mantissa_.MultiplyByPowerOfTen(static_cast<unsigned>(exponent_ - exponent));
    exponent_ = exponent;
}

Scaled& Scaled::operator+=(const Scaled& other) {
    if (other.Sign() == 0) return *this;
    LowerExponentTo(other.exponent_);
    if (other.exponent_ == exponent_) {
        mantissa_ += other.mantissa_;
    } else {
        ExactInteger aligned = other.mantissa_;
        aligned.MultiplyByPowerOfTen(static_cast<unsigned>(other.exponent_ - exponent_));
        mantissa_ += aligned;
    }
    return *this;
}

Scaled& Scaled::operator-=(const Scaled& other) {
    return *this += -other;
}

void Scaled::AddProduct(const Scaled& a, const Scaled& b) {
    if (a.Sign() == 0 || b.Sign() == 0) return;
    const int exponent = a.exponent_ + b.exponent_;
    if (Sign() == 0) exponent_ = exponent;
    if (exponent == exponent_) {
        mantissa_.AddProduct(a.mantissa_, b.mantissa_);
    } else {
        *this += a * b;
    }
}

Scaled operator*(const Scaled& a, const Scaled& b) {
    Scaled product;
    product.mantissa_ = a.mantissa_ * b.mantissa_;
    product.exponent_ = a.exponent_ + b.exponent_;
    return product;
}

Scaled Scaled::operator-() const {
    Scaled negated = *this;
    negated.mantissa_ = -mantissa_;
    return negated;
}

std::optional<double> RoundedQuotient(const Scaled& numerator, const Scaled& denominator) {
    if (denominator.Sign() == 0) return std::nullopt;
    if (numerator.Sign() == 0) return 0.0;
    const bool negative = numerator.Sign() != denominator.Sign();
    const ExactInteger n = numerator.Mantissa().Abs();
    const ExactInteger d = denominator.Mantissa().Abs();
    const long e = static_cast<long>(numerator.Exponent()) - denominator.Exponent();
    // q = round(n/d · 10^(e+k)) with 10^14 <= q < 10^15; k from an estimate, then corrected.
    long k = 14 - (EstimateLog10(n, d) + e);
    ExactInteger scaledN, scaledD;
    for (;;) {
        ScaleBy(n, d, e + k, scaledN, scaledD);
        if (Compare(scaledN, scaledD * Integer(kBeyond15)) >= 0) {
            --k;
        } else if (Compare(scaledN, scaledD * Integer(kLowest15)) < 0) {
            ++k;
        } else {
            break;
        }
    }
    std::int64_t q = FloorQuotient(scaledN, scaledD);
    // Twice the remainder against the divisor: above half rounds up, a half to even.
    ExactInteger twiceRemainder = scaledN;
    twiceRemainder.SubtractProduct(scaledD, Integer(q));
    twiceRemainder += twiceRemainder;
    const int half = Compare(twiceRemainder, scaledD);
    if (half > 0 || (half == 0 && q % 2 == 1)) ++q;
    if (q == kBeyond15) {
        q = kLowest15;
        --k;
    }
    // Far beyond the doubles either way: the text reads as zero or as no number.
    if (k > 4 * kLargestExponent) return negative ? -0.0 : 0.0;
    if (k < -4 * kLargestExponent) return std::nullopt;
    return FromDigits(negative, q, static_cast<int>(k));
}

std::optional<double> Rounded(const Scaled& value) {
    return RoundedQuotient(value, Scaled::FromInteger(1));
}

std::optional<double> RoundedSquareRoot(const Scaled& numerator, const Scaled& denominator) {
    if (denominator.Sign() == 0) return std::nullopt;
    if (numerator.Sign() == 0) return 0.0;
    if (numerator.Sign() != denominator.Sign()) return std::nullopt;
    const ExactInteger n = numerator.Mantissa().Abs();
    const ExactInteger d = denominator.Mantissa().Abs();
    const long e = static_cast<long>(numerator.Exponent()) - denominator.Exponent();
    // q = round(sqrt(n/d · 10^(e+2k))) with 10^14 <= q < 10^15.
    long k = 14 - (EstimateLog10(n, d) + e) / 2;
    const ExactInteger lowest = Integer(kLowest15) * Integer(kLowest15);
    const ExactInteger beyond = Integer(kBeyond15) * Integer(kBeyond15);
    ExactInteger scaledN, scaledD;
    for (;;) {
        ScaleBy(n, d, e + 2 * k, scaledN, scaledD);
        if (Compare(scaledN, scaledD * beyond) >= 0) {
            --k;
        } else if (Compare(scaledN, scaledD * lowest) < 0) {
            ++k;
        } else {
            break;
        }
    }
    std::int64_t q = FloorRoot(scaledN, scaledD);
    // sqrt(n'/d') against q + 1/2: (2q + 1)² d' against 4 n'.
    const ExactInteger odd = Integer(2 * q + 1);
    ExactInteger fourN = scaledN;
    fourN += fourN;
    fourN += fourN;
    const int half = Compare(odd * odd * scaledD, fourN);
    if (half < 0 || (half == 0 && q % 2 == 1)) ++q;
    if (q == kBeyond15) {
        q = kLowest15;
        --k;
    }
    if (k > 4 * kLargestExponent) return 0.0;
    if (k < -4 * kLargestExponent) return std::nullopt;
    return FromDigits(false, q, static_cast<int>(k));
}

}  // namespace quorvane::statistics

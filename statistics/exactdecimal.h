#pragma once

// Decimal texts read exactly and arithmetic on them without rounding: the statistics' sums of
// squares and products cancel every digit in 15-digit steps when the data sit far from zero, so
// they are formed exactly and rounded once, at the end, to the 15 digits the engine writes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "statistics/exactinteger.h"

namespace quorvane::statistics {

// ±digits × 10^exponent: digits without leading or trailing zeros; zero has none.
struct DecimalText {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// A number text as ReadDecimalDigits reads it, exactly; nothing for any other text, and nothing
// for more than 400 significant digits or a magnitude beyond 1E±400, which no double has
// (callers take those as the engine writes them).
std::optional<DecimalText> ReadDecimal(std::u16string_view text);
// Below zero, zero or above zero as a is below, equal to or above b.
int CompareDecimals(const DecimalText& a, const DecimalText& b);

// ±digits × 10^exponent for the plain form (a sign, at most 18 significant digits, one ".", no
// exponent), read with no allocation: the common case of the exact sums.
struct ShortDecimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};
std::optional<ShortDecimal> ReadShortDecimal(std::u16string_view text);
inline constexpr int kShortDigits = 18;
inline constexpr std::uint64_t kShortPowers[] = {1ULL,
                                                 10ULL,
                                                 100ULL,
                                                 1000ULL,
                                                 10000ULL,
                                                 100000ULL,
                                                 1000000ULL,
                                                 10000000ULL,
                                                 100000000ULL,
                                                 1000000000ULL,
                                                 10000000000ULL,
                                                 100000000000ULL,
                                                 1000000000000ULL,
                                                 10000000000000ULL,
                                                 100000000000000ULL,
                                                 1000000000000000ULL,
                                                 10000000000000000ULL,
                                                 100000000000000000ULL,
                                                 1000000000000000000ULL};

// mantissa × 10^exponent, exact under sums and products.
class Scaled {
  public:
    Scaled() = default;
    static Scaled FromInteger(std::int64_t value);
    static Scaled FromDecimal(const DecimalText& decimal);

    Scaled& operator+=(const Scaled& other);
    Scaled& operator-=(const Scaled& other);
    // *this += a * b, without forming the product apart when the scales agree.
    void AddProduct(const Scaled& a, const Scaled& b);
    friend Scaled operator*(const Scaled& a, const Scaled& b);
    friend Scaled operator+(Scaled a, const Scaled& b) { return a += b; }
    friend Scaled operator-(Scaled a, const Scaled& b) { return a -= b; }
    Scaled operator-() const;

    int Sign() const { return mantissa_.Sign(); }
    const ExactInteger& Mantissa() const { return mantissa_; }
    int Exponent() const { return exponent_; }

  private:
    void LowerExponentTo(int exponent);
    ExactInteger mantissa_;
    int exponent_ = 0;
};

// numerator / denominator rounded once to 15 significant digits (halves to even), as the double
// that FormatDouble writes with those digits; nothing for a zero denominator or a value beyond
// the doubles.
std::optional<double> RoundedQuotient(const Scaled& numerator, const Scaled& denominator);
std::optional<double> Rounded(const Scaled& value);
// The square root of numerator / denominator, rounded once the same way; nothing below zero.
std::optional<double> RoundedSquareRoot(const Scaled& numerator, const Scaled& denominator);

}  // namespace quorvane::statistics

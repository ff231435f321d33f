#pragma once

// Exact natural numbers in base 10^9, least significant limb first, the fast inner form of the
// digit-string routines: parsing and writing decimal text are linear, and multiplication is
// Karatsuba above a threshold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::bignum::detail {

inline constexpr std::uint32_t kDecimalBase = 1'000'000'000;
inline constexpr int kDigitsPerLimb = 9;

// No high zero limbs; zero is the empty vector.
using Decimal = std::vector<std::uint32_t>;

// The value of a text of decimal digits only (leading zeros allowed, "" is zero).
Decimal DecimalFromDigits(std::u16string_view digits);
// The shortest text ("0" for zero), left-padded with zeros to at least `width` characters.
std::u16string DecimalToText(const Decimal& value, std::size_t width = 0);
// Digits of the value in its shortest text (1 for zero).
std::size_t DigitCount(const Decimal& value);

Decimal Multiply(const Decimal& a, const Decimal& b);
Decimal Add(const Decimal& a, const Decimal& b);
// value = value * factor + addend, for factor and addend below 1.8e10.
void MultiplyAddSmall(Decimal& value, std::uint64_t factor, std::uint64_t addend = 0);

}  // namespace quorvane::bignum::detail

#pragma once

// Exact natural numbers in base 2^64, least significant limb first: the running form of the
// power and factorial loops, where each step multiplies by a small factor. Written out once at
// the end through a divide-and-conquer conversion to base 10^9.

#include <cstdint>
#include <vector>

#include "bignum/decimal.h"

namespace quorvane::bignum::detail {

using Binary = std::vector<std::uint64_t>;  // no high zero limbs; zero is empty

// value *= factor.
void MultiplySmall(Binary& value, std::uint64_t factor);
Decimal ToDecimal(const Binary& value);

}  // namespace quorvane::bignum::detail

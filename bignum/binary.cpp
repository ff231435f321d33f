#include "bignum/binary.h"

#include <map>

namespace quorvane::bignum::detail {

namespace {

// GCC and Clang have 128-bit integers on 64-bit targets; the limb product needs one.
__extension__ typedef unsigned __int128 u128;

constexpr std::size_t kConversionBlock = 16;  // limbs converted by Horner's rule

// 2^(64 * limbs) in decimal, for limbs a power of two, squared up from 2^64.
const Decimal& PowerOfTwoLimbs(std::size_t limbs, std::map<std::size_t, Decimal>& cache) {
    auto found = cache.find(limbs);
    if (found != cache.end()) return found->second;
    Decimal value;
    if (limbs == 1) {
        value = DecimalFromDigits(u"18446744073709551616");
    } else {
        const Decimal& half = PowerOfTwoLimbs(limbs / 2, cache);
        value = Multiply(half, half);
    }
    return cache.emplace(limbs, std::move(value)).first->second;
}

Decimal Convert(const std::uint64_t* limbs, std::size_t n, std::map<std::size_t, Decimal>& cache) {
    if (n <= kConversionBlock) {
        Decimal value;
        for (std::size_t i = n; i-- > 0;) {
            // value = value * 2^64 + limb, in two steps of 2^32 to keep the factor small.
            MultiplyAddSmall(value, std::uint64_t{1} << 32, limbs[i] >> 32);
            MultiplyAddSmall(value, std::uint64_t{1} << 32, limbs[i] & 0xFFFFFFFFu);
        }
        return value;
    }
    std::size_t half = 1;
    while (half * 2 < n)
        half *= 2;
    Decimal high = Convert(limbs + half, n - half, cache);
    return Add(Multiply(high, PowerOfTwoLimbs(half, cache)), Convert(limbs, half, cache));
}

}  // namespace

void MultiplySmall(Binary& value, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : value) {
        const u128 t = static_cast<u128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    if (carry != 0) value.push_back(carry);
    if (factor == 0) value.clear();
}

Decimal ToDecimal(const Binary& value) {
    std::map<std::size_t, Decimal> cache;
    return Convert(value.data(), value.size(), cache);
}

}  // namespace quorvane::bignum::detail

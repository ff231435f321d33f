#pragma once

// A signed integer of any size in plain C++, for the builds without GMP (the Windows cross
// build). It does what the exact statistics need and no more: sums, products, powers of ten,
// comparison. Division is left to the callers, which only ever need a few digits of a quotient
// and find them by comparing products.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvane::statistics {

class PortableInteger {
  public:
    PortableInteger() = default;
    static PortableInteger FromInt64(std::int64_t value);
    // Decimal digits only, most significant first; the empty text is zero.
    static PortableInteger FromDigits(std::string_view digits);

    PortableInteger& operator+=(const PortableInteger& other);
    PortableInteger& operator-=(const PortableInteger& other);
    // *this += a * b
    void AddProduct(const PortableInteger& a, const PortableInteger& b);
    void SubtractProduct(const PortableInteger& a, const PortableInteger& b);
    void MultiplyByPowerOfTen(unsigned exponent);
    PortableInteger operator-() const;

    int Sign() const { return limbs_.empty() ? 0 : (negative_ ? -1 : 1); }
    // Bits of the magnitude; 0 for zero.
    std::size_t BitLength() const;
    PortableInteger Abs() const;

    friend PortableInteger operator*(const PortableInteger& a, const PortableInteger& b);
    friend PortableInteger operator+(PortableInteger a, const PortableInteger& b) { return a += b; }
    friend PortableInteger operator-(PortableInteger a, const PortableInteger& b) { return a -= b; }
    friend int Compare(const PortableInteger& a, const PortableInteger& b);

  private:
    void AddSigned(const PortableInteger& other, bool negate);
    void MultiplySmall(std::uint32_t factor);
    void AddSmall(std::uint32_t addend);
    void Trim();

    std::vector<std::uint32_t> limbs_;  // magnitude, least significant first, no leading zeros
    bool negative_ = false;             // never set for zero
};

}  // namespace quorvane::statistics

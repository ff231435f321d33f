#include "statistics/portableinteger.h"

#include <algorithm>
#include <bit>

namespace quorvane::statistics {

namespace {

using Limbs = std::vector<std::uint32_t>;

int CompareMagnitudes(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

void AddMagnitude(Limbs& a, const Limbs& b) {
    if (a.size() < b.size()) a.resize(b.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        carry += a[i];
        if (i < b.size()) carry += b[i];
        a[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
        if (carry == 0 && i >= b.size()) return;
    }
    if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// a -= b, where |a| >= |b|.
void SubtractMagnitude(Limbs& a, const Limbs& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t digit = static_cast<std::int64_t>(a[i]) - borrow;
        if (i < b.size()) digit -= b[i];
        borrow = digit < 0 ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(digit + (borrow << 32));
        if (borrow == 0 && i >= b.size()) break;
    }
}

Limbs MultiplyMagnitudes(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    Limbs product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            carry += static_cast<std::uint64_t>(a[i]) * b[j] + product[i + j];
            product[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        product[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    return product;
}

constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

void PortableInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
    if (limbs_.empty()) negative_ = false;
}

PortableInteger PortableInteger::FromInt64(std::int64_t value) {
    PortableInteger result;
    result.negative_ = value < 0;
    // The magnitude of the most negative value fits only unsigned.
    std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    while (magnitude != 0) {
        result.limbs_.push_back(static_cast<std::uint32_t>(magnitude));
        magnitude >>= 32;
    }
    result.Trim();
    return result;
}

PortableInteger PortableInteger::FromDigits(std::string_view digits) {
    PortableInteger result;
    std::size_t i = 0;
    // The first chunk takes what is left over, so every later one has nine digits.
    std::size_t chunk = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    while (i < digits.size()) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < chunk; ++k)
            value = value * 10 + static_cast<std::uint32_t>(digits[i + k] - '0');
        result.MultiplySmall(kPowersOfTen[chunk]);
        result.AddSmall(value);
        i += chunk;
        chunk = 9;
    }
    result.Trim();
    return result;
}

void PortableInteger::MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
        carry += static_cast<std::uint64_t>(limb) * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void PortableInteger::AddSmall(std::uint32_t addend) {
    AddMagnitude(limbs_, Limbs{addend});
    Trim();
}

void PortableInteger::AddSigned(const PortableInteger& other, bool negate) {
    const bool otherNegative = other.negative_ != negate;
    if (other.limbs_.empty()) return;
    if (negative_ == otherNegative || limbs_.empty()) {
        if (limbs_.empty()) negative_ = otherNegative;
        AddMagnitude(limbs_, other.limbs_);
    } else if (CompareMagnitudes(limbs_, other.limbs_) >= 0) {
        SubtractMagnitude(limbs_, other.limbs_);
    } else {
        Limbs larger = other.limbs_;
        SubtractMagnitude(larger, limbs_);
        limbs_ = std::move(larger);
        negative_ = otherNegative;
    }
    Trim();
}

PortableInteger& PortableInteger::operator+=(const PortableInteger& other) {
    AddSigned(other, false);
    return *this;
}

PortableInteger& PortableInteger::operator-=(const PortableInteger& other) {
    AddSigned(other, true);
    return *this;
}

void PortableInteger::AddProduct(const PortableInteger& a, const PortableInteger& b) {
    *this += a * b;
}

void PortableInteger::SubtractProduct(const PortableInteger& a, const PortableInteger& b) {
    *this -= a * b;
}

void PortableInteger::MultiplyByPowerOfTen(unsigned exponent) {
    for (; exponent >= 9; exponent -= 9)
        MultiplySmall(kPowersOfTen[9]);
    MultiplySmall(kPowersOfTen[exponent]);
}

PortableInteger PortableInteger::operator-() const {
    PortableInteger result = *this;
    if (!result.limbs_.empty()) result.negative_ = !result.negative_;
    return result;
}

std::size_t PortableInteger::BitLength() const {
    if (limbs_.empty()) return 0;
    return (limbs_.size() - 1) * 32 + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

PortableInteger PortableInteger::Abs() const {
    PortableInteger result = *this;
    result.negative_ = false;
    return result;
}

PortableInteger operator*(const PortableInteger& a, const PortableInteger& b) {
    PortableInteger product;
    product.limbs_ = MultiplyMagnitudes(a.limbs_, b.limbs_);
    product.negative_ = a.negative_ != b.negative_;
    product.Trim();
    return product;
}

int Compare(const PortableInteger& a, const PortableInteger& b) {
    if (a.Sign() != b.Sign()) return a.Sign() < b.Sign() ? -1 : 1;
    const int magnitude = CompareMagnitudes(a.limbs_, b.limbs_);
    return a.negative_ ? -magnitude : magnitude;
}

}  // namespace quorvane::statistics

#include "bignum/decimal.h"

#include <algorithm>
#include <cstring>

namespace quorvane::bignum::detail {

namespace {

constexpr std::size_t kKaratsubaThreshold = 128;
// Products of two limbs are below 10^18: sixteen of them and a carry fit in 64 bits.
constexpr std::size_t kRowsBetweenCarries = 16;

void Trim(Decimal& value) {
    while (!value.empty() && value.back() == 0)
        value.pop_back();
}

// Propagates the carries of 64-bit columns into base-10^9 limbs.
void Normalize(std::uint64_t* columns, std::size_t n) {
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t t = columns[k] + carry;
        carry = t / kDecimalBase;
        columns[k] = t % kDecimalBase;
    }
}

// out[0, na + nb) = a * b, schoolbook, for nb at most a few dozen limbs.
void MultiplySchool(const std::uint32_t* a, std::size_t na, const std::uint32_t* b, std::size_t nb,
                    std::uint32_t* out) {
    std::vector<std::uint64_t> columns(na + nb, 0);
    for (std::size_t j = 0; j < nb; ++j) {
        const std::uint64_t bj = b[j];
        std::uint64_t* row = columns.data() + j;
        for (std::size_t i = 0; i < na; ++i)
            row[i] += bj * a[i];
        if ((j + 1) % kRowsBetweenCarries == 0) Normalize(columns.data(), na + nb);
    }
    Normalize(columns.data(), na + nb);
    for (std::size_t k = 0; k < na + nb; ++k)
        out[k] = static_cast<std::uint32_t>(columns[k]);
}

// dst[0, dn) += src[0, sn), sn <= dn; returns the carry out of dst.
std::uint32_t AddInto(std::uint32_t* dst, std::size_t dn, const std::uint32_t* src,
                      std::size_t sn) {
    std::uint32_t carry = 0;
    std::size_t i = 0;
    for (; i < sn; ++i) {
        std::uint32_t t = dst[i] + src[i] + carry;
        carry = t >= kDecimalBase ? 1 : 0;
        dst[i] = carry != 0 ? t - kDecimalBase : t;
    }
    for (; carry != 0 && i < dn; ++i) {
        std::uint32_t t = dst[i] + 1;
        carry = t >= kDecimalBase ? 1 : 0;
        dst[i] = carry != 0 ? 0 : t;
    }
    return carry;
}

// dst[0, dn) -= src[0, sn), for dst >= src.
void SubtractInto(std::uint32_t* dst, std::size_t dn, const std::uint32_t* src, std::size_t sn) {
    std::uint32_t borrow = 0;
    std::size_t i = 0;
    for (; i < sn; ++i) {
        const std::uint32_t s = src[i] + borrow;
        borrow = dst[i] < s ? 1 : 0;
        dst[i] = borrow != 0 ? dst[i] + kDecimalBase - s : dst[i] - s;
    }
    for (; borrow != 0 && i < dn; ++i) {
        borrow = dst[i] == 0 ? 1 : 0;
        dst[i] = borrow != 0 ? kDecimalBase - 1 : dst[i] - 1;
    }
}

// out[0, 2n) = a[0, n) * b[0, n).
void Karatsuba(const std::uint32_t* a, const std::uint32_t* b, std::size_t n, std::uint32_t* out) {
    if (n < kKaratsubaThreshold) {
        MultiplySchool(a, n, b, n, out);
        return;
    }
    const std::size_t h = n / 2;
    const std::size_t k = n - h;  // the high halves, k >= h
    Karatsuba(a, b, h, out);
    std::fill(out + 2 * h, out + 2 * n, 0);
    Karatsuba(a + h, b + h, k, out + 2 * h);

    std::vector<std::uint32_t> sums(2 * (k + 1), 0);
    std::uint32_t* sa = sums.data();
    std::uint32_t* sb = sums.data() + k + 1;
    std::copy(a + h, a + n, sa);
    std::copy(b + h, b + n, sb);
    sa[k] = AddInto(sa, k, a, h);
    sb[k] = AddInto(sb, k, b, h);

    std::vector<std::uint32_t> middle(2 * (k + 1), 0);
    Karatsuba(sa, sb, k + 1, middle.data());
    SubtractInto(middle.data(), middle.size(), out, 2 * h);
    SubtractInto(middle.data(), middle.size(), out + 2 * h, 2 * k);
    std::size_t used = middle.size();
    while (used > 0 && middle[used - 1] == 0)
        --used;
    AddInto(out + h, 2 * n - h, middle.data(), used);
}

}  // namespace

Decimal DecimalFromDigits(std::u16string_view digits) {
    Decimal value((digits.size() + kDigitsPerLimb - 1) / kDigitsPerLimb, 0);
    std::size_t limb = 0;
    for (std::size_t end = digits.size(); end > 0; ++limb) {
        const std::size_t begin = end >= kDigitsPerLimb ? end - kDigitsPerLimb : 0;
        std::uint32_t v = 0;
        for (std::size_t i = begin; i < end; ++i)
            v = v * 10 + static_cast<std::uint32_t>(digits[i] - u'0');
        value[limb] = v;
        end = begin;
    }
    Trim(value);
    return value;
}

std::size_t DigitCount(const Decimal& value) {
    if (value.empty()) return 1;
    std::size_t count = (value.size() - 1) * kDigitsPerLimb;
    for (std::uint32_t top = value.back(); top != 0; top /= 10)
        ++count;
    return count;
}

std::u16string DecimalToText(const Decimal& value, std::size_t width) {
    const std::size_t digits = DigitCount(value);
    std::u16string text(std::max(width, digits), u'0');
    std::size_t pos = text.size();
    for (std::size_t limb = 0; limb < value.size(); ++limb) {
        std::uint32_t v = value[limb];
        const bool top = limb + 1 == value.size();
        for (int d = 0; d < kDigitsPerLimb && (!top || v != 0); ++d) {
            text[--pos] = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        }
    }
    return text;
}

Decimal Multiply(const Decimal& a, const Decimal& b) {
    if (a.empty() || b.empty()) return {};
    const Decimal& longer = a.size() >= b.size() ? a : b;
    const Decimal& shorter = a.size() >= b.size() ? b : a;
    const std::size_t nl = longer.size(), ns = shorter.size();
    Decimal product(nl + ns, 0);
    if (ns < kKaratsubaThreshold) {
        MultiplySchool(longer.data(), nl, shorter.data(), ns, product.data());
    } else {
        // Balanced pieces of the longer operand, each multiplied by the shorter one.
        std::vector<std::uint32_t> piece(ns, 0), partial(2 * ns, 0);
        for (std::size_t offset = 0; offset < nl; offset += ns) {
            const std::size_t len = std::min(ns, nl - offset);
            std::fill(piece.begin(), piece.end(), 0);
            std::copy(longer.begin() + static_cast<std::ptrdiff_t>(offset),
                      longer.begin() + static_cast<std::ptrdiff_t>(offset + len), piece.begin());
            Karatsuba(piece.data(), shorter.data(), ns, partial.data());
            std::size_t used = partial.size();
            while (used > 0 && partial[used - 1] == 0)
                --used;
            AddInto(product.data() + offset, product.size() - offset, partial.data(), used);
        }
    }
    Trim(product);
    return product;
}

Decimal Add(const Decimal& a, const Decimal& b) {
    const Decimal& longer = a.size() >= b.size() ? a : b;
    const Decimal& shorter = a.size() >= b.size() ? b : a;
    Decimal sum(longer.size() + 1, 0);
    std::copy(longer.begin(), longer.end(), sum.begin());
    sum.back() = AddInto(sum.data(), longer.size(), shorter.data(), shorter.size());
    Trim(sum);
    return sum;
}

void MultiplyAddSmall(Decimal& value, std::uint64_t factor, std::uint64_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : value) {
        const std::uint64_t t = limb * factor + carry;
        carry = t / kDecimalBase;
        limb = static_cast<std::uint32_t>(t % kDecimalBase);
    }
    while (carry != 0) {
        value.push_back(static_cast<std::uint32_t>(carry % kDecimalBase));
        carry /= kDecimalBase;
    }
    Trim(value);
}

}  // namespace quorvane::bignum::detail

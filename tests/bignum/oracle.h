#pragma once

// The schoolbook routines exactly as written down, digit by digit, for checking the fast ones.
// Digits are collected right to left and reversed at the end, the same text as putting each in
// front.

#include <algorithm>
#include <optional>
#include <string>

namespace quorvane::testing {

inline std::optional<unsigned> Digit(char16_t c) {
    if (c < u'0' || c > u'9') return std::nullopt;
    return static_cast<unsigned>(c - u'0');
}

// nullopt where the routine fails.
inline std::optional<std::u16string> LiteralAdd(const std::u16string& a, const std::u16string& b) {
    const std::u16string& l = b.size() > a.size() ? b : a;
    const std::u16string& s = b.size() > a.size() ? a : b;
    auto at = [](const std::u16string& t, std::size_t i) { return t[t.size() - i]; };
    std::u16string reversed;
    unsigned carry = 0;
    std::size_t i = 1;
    for (; i <= s.size(); ++i) {
        const auto dl = Digit(at(l, i)), ds = Digit(at(s, i));
        if (!dl || !ds) return std::nullopt;
        unsigned sum = *dl + *ds + carry;
        carry = sum >= 10 ? 1 : 0;
        reversed.push_back(static_cast<char16_t>(u'0' + sum % 10));
    }
    while (carry == 1 && i <= l.size() + 1) {
        unsigned digit = 1;
        if (i <= l.size()) {
            const auto dl = Digit(at(l, i));
            if (!dl) return std::nullopt;
            digit = *dl + 1;
        }
        carry = digit >= 10 ? 1 : 0;
        reversed.push_back(static_cast<char16_t>(u'0' + digit % 10));
        ++i;
    }
    std::u16string result(reversed.rbegin(), reversed.rend());
    if (i <= l.size()) result = l.substr(0, l.size() - i + 1) + result;
    return result;
}

inline std::optional<std::u16string> LiteralMultiply(const std::u16string& a,
                                                     const std::u16string& b) {
    const std::u16string& l = a.size() > b.size() ? a : b;
    const std::u16string& s = a.size() > b.size() ? b : a;
    std::u16string product = u"0";
    for (std::size_t i = 1; i <= s.size(); ++i) {
        const auto ds = Digit(s[s.size() - i]);
        unsigned carry = 0;
        std::u16string reversed;
        for (std::size_t j = 1; j <= l.size(); ++j) {
            const auto dl = Digit(l[l.size() - j]);
            if (!dl || !ds) return std::nullopt;
            const unsigned t = *dl * *ds + carry;
            carry = t / 10;
            reversed.push_back(static_cast<char16_t>(u'0' + t % 10));
        }
        if (carry != 0) reversed.push_back(static_cast<char16_t>(u'0' + carry));
        std::u16string partial(reversed.rbegin(), reversed.rend());
        partial.append(i - 1, u'0');
        const auto sum = LiteralAdd(product, partial);
        if (!sum) return std::nullopt;
        product = *sum;
    }
    return product;
}

// Long division with the 32-bit running value; nullopt where the routine fails (a non-digit, the
// running value over 2147483647, a zero divisor). For divisors of digits only.
inline std::optional<std::u16string> LiteralDivide(const std::u16string& a,
                                                   const std::u16string& b) {
    if (a.size() < b.size() || (a.size() == b.size() && a < b)) return u"0," + a;
    long long d = 0;
    for (char16_t c : b)
        d = d * 10 + (c - u'0');
    std::u16string quotient;
    long long remainder = 0;
    for (char16_t c : a) {
        const auto digit = Digit(c);
        if (!digit) return std::nullopt;
        const long long t = remainder * 10 + *digit;
        if (t > 2147483647 || d == 0) return std::nullopt;
        if (t / d != 0 || !quotient.empty())
            quotient.push_back(static_cast<char16_t>(u'0' + t / d));
        remainder = t % d;
    }
    std::u16string rest;
    for (long long r = remainder;; r /= 10) {
        rest.insert(rest.begin(), static_cast<char16_t>(u'0' + r % 10));
        if (r < 10) break;
    }
    return quotient + u"," + rest;
}

}  // namespace quorvane::testing

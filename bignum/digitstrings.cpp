#include "bignum/digitstrings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "bignum/natural.h"
#include "engine/numbertext.h"

namespace quorvane::bignum {

namespace {

unsigned DigitAt(std::u16string_view text, std::size_t fromRight) {
    return static_cast<unsigned>(text[text.size() - fromRight] - u'0');
}

std::u16string Failed(MessageSink& messages, Failure failure) {
    messages.ShowMessage(Describe(failure));
    return std::u16string(kNull);
}

// The order of subtraction's sign decision and division's smaller-dividend test: by length,
// then by the first differing character.
bool ShorterOrSmaller(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::u16string_view WithoutLeadingZeros(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u'0');
    return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

}  // namespace

std::u16string AddDigitStrings(std::u16string_view a, std::u16string_view b,
                               MessageSink& messages) {
    const std::u16string_view longer = b.size() > a.size() ? b : a;
    const std::u16string_view shorter = b.size() > a.size() ? a : b;
    // Written from the right into a buffer one longer than the result can be.
    std::u16string result(longer.size() + 1, u'0');
    std::size_t pos = result.size();
    unsigned carry = 0;
    std::size_t i = 1;
    for (; i <= shorter.size(); ++i) {
        if (!IsAsciiDigit(longer[longer.size() - i]) ||
            !IsAsciiDigit(shorter[shorter.size() - i])) {
            return Failed(messages, Failure::TypeMismatch);
        }
        unsigned sum = DigitAt(longer, i) + DigitAt(shorter, i) + carry;
        carry = sum >= 10 ? 1 : 0;
        result[--pos] = static_cast<char16_t>(u'0' + (sum - 10 * carry));
    }
    for (; carry == 1 && i <= longer.size() + 1; ++i) {
        if (i == longer.size() + 1) {
            result[--pos] = u'1';
            carry = 0;
            break;
        }
        if (!IsAsciiDigit(longer[longer.size() - i]))
            return Failed(messages, Failure::TypeMismatch);
        unsigned digit = DigitAt(longer, i) + 1;
        carry = digit >= 10 ? 1 : 0;
        result[--pos] = static_cast<char16_t>(u'0' + (digit - 10 * carry));
    }
    // The part of the longer operand no carry reached is copied as it stands.
    if (i <= longer.size()) {
        const std::size_t untouched = longer.size() - i + 1;
        pos -= untouched;
        std::copy(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(untouched),
                  result.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    return result.substr(pos);
}

std::u16string SubtractDigitStrings(std::u16string_view a, std::u16string_view b,
                                    MessageSink& messages) {
    if (!IsDigitString(a) || !IsDigitString(b)) return Failed(messages, Failure::TypeMismatch);
    // Values decide, so leading zeros do not make an operand the larger one.
    const bool negative = ShorterOrSmaller(WithoutLeadingZeros(a), WithoutLeadingZeros(b));
    const std::u16string_view larger = negative ? b : a;
    const std::u16string_view smaller = negative ? a : b;
    const std::size_t width = std::max(larger.size(), smaller.size());
    std::u16string result(width, u'0');
    unsigned borrow = 0;
    for (std::size_t i = 1; i <= width; ++i) {
        const unsigned l = i <= larger.size() ? DigitAt(larger, i) : 0;
        const unsigned s = i <= smaller.size() ? DigitAt(smaller, i) : 0;
        unsigned digit;
        if (l < s + borrow) {
            digit = l + 10 - s - borrow;
            borrow = 1;
        } else {
            digit = l - s - borrow;
            borrow = 0;
        }
        result[width - i] = static_cast<char16_t>(u'0' + digit);
    }
    // Leading zeros go unless every digit is zero: 123 - 123 is "000".
    const std::size_t first = result.find_first_not_of(u'0');
    if (first != std::u16string::npos) result.erase(0, first);
    if (negative) result.insert(result.begin(), u'-');
    return result;
}

// The schoolbook loop's text is the product padded with zeros to length(L) + length(S) - 1, the
// width of its last shifted partial product without a carry; a product that needs more digits
// has no padding.
std::u16string MultiplyDigitStrings(std::u16string_view a, std::u16string_view b,
                                    MessageSink& messages) {
    const std::u16string_view longer = a.size() > b.size() ? a : b;
    const std::u16string_view shorter = a.size() > b.size() ? b : a;
    if (shorter.empty()) return u"0";
    if (!IsDigitString(longer) || !IsDigitString(shorter))
        return Failed(messages, Failure::TypeMismatch);
    detail::Natural product;
    mpz_mul(product.get(), detail::FromDigits(longer).get(), detail::FromDigits(shorter).get());
    return detail::ToText(product, longer.size() + shorter.size() - 1);
}

std::u16string DivideDigitStrings(std::u16string_view a, std::u16string_view b,
                                  MessageSink& messages) {
    if (b.size() > 9) {
        messages.ShowMessage(u"除数过大！");
        return std::u16string(kNull);
    }
    // The divisor is a digit string like every operand, whatever the dividend; nine digits always
    // fit 32 bits.
    if (b.empty() || !IsDigitString(b)) return Failed(messages, Failure::TypeMismatch);
    if (ShorterOrSmaller(a, b)) return u"0," + std::u16string(a);

    std::int32_t divisor = 0;
    for (char16_t c : b)
        divisor = divisor * 10 + (c - u'0');

    // Below this the running value, at most 10 * divisor - 1, fits a signed 32-bit integer, so
    // the long division cannot fail and its texts are those of the exact quotient and remainder
    // (no leading zeros in the quotient, an empty one for zero).
    constexpr std::int32_t kNeverOverflows = std::numeric_limits<std::int32_t>::max() / 10;
    if (divisor != 0 && divisor <= kNeverOverflows && IsDigitString(a)) {
        detail::Natural quotient;
        const unsigned long remainder = mpz_tdiv_q_ui(quotient.get(), detail::FromDigits(a).get(),
                                                      static_cast<unsigned long>(divisor));
        std::u16string text = mpz_sgn(quotient.get()) == 0 ? u"" : detail::ToText(quotient);
        text += u',';
        text += FormatDouble(static_cast<double>(remainder));
        return text;
    }

    std::u16string quotient;
    std::int64_t remainder = 0;
    for (char16_t c : a) {
        if (!IsAsciiDigit(c)) return Failed(messages, Failure::TypeMismatch);
        // The running value is a signed 32-bit integer: remainder and the brought-down digit.
        const std::int64_t t = remainder * 10 + (c - u'0');
        if (t > std::numeric_limits<std::int32_t>::max())
            return Failed(messages, Failure::Overflow);
        if (divisor == 0) return Failed(messages, Failure::DivisionByZero);
        const std::int64_t digit = t / divisor;
        if (digit != 0 || !quotient.empty())
            quotient.push_back(static_cast<char16_t>(u'0' + digit));
        remainder = t % divisor;
    }
    return quotient + u"," + FormatDouble(static_cast<double>(remainder));
}

}  // namespace quorvane::bignum

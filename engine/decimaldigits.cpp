#include "engine/decimaldigits.h"

#include "engine/numbertext.h"

namespace quorvane {

namespace {

// Digits with at most one point from `i`, without their leading zeros, into `digits`, the point
// moving `exponent`; false without any digit.
bool ReadSignificand(std::u16string_view text, std::size_t& i, std::string& digits,
                     long& exponent) {
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsAsciiDigit(c)) {
            anyDigit = true;
            // Leading zeros carry nothing; after the point they still move the scale.
            if (!digits.empty() || c != u'0') digits += static_cast<char>(c);
            if (point) --exponent;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return anyDigit;
}

// The exponent ("E" or "e", a sign, digits) that ends the text from `i`, into `written`; nothing
// at the end is none. False for any other text or an exponent past kLargestWrittenExponent.
bool ReadExponentPart(std::u16string_view text, std::size_t i, long& written) {
    if (i == text.size()) return true;
    if (text[i] != u'E' && text[i] != u'e') return false;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) return false;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i])) return false;
        value = value * 10 + (text[i] - u'0');
        if (value > kLargestWrittenExponent) return false;
    }
    written = negative ? -value : value;
    return true;
}

// Trailing zeros carry nothing either: they move into the exponent.
void DropTrailingZeros(std::string& digits, long& exponent) {
    std::size_t trailing = 0;
    while (trailing < digits.size() && digits[digits.size() - 1 - trailing] == '0')
        ++trailing;
    digits.resize(digits.size() - trailing);
    exponent += static_cast<long>(trailing);
}

}  // namespace

std::optional<DecimalDigits> ReadDecimalDigits(std::u16string_view text) {
    text = TrimBlanks(text);
    DecimalDigits decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        decimal.negative = text[i] == u'-';
        ++i;
    }
    if (!ReadSignificand(text, i, decimal.digits, decimal.exponent) ||
        !ReadExponentPart(text, i, decimal.written))
        return std::nullopt;
    decimal.exponent += decimal.written;
    DropTrailingZeros(decimal.digits, decimal.exponent);
    if (decimal.digits.empty()) {
        decimal.negative = false;
        decimal.exponent = 0;
    }
    return decimal;
}

}  // namespace quorvane

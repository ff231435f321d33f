#include "engine/decimaldigits.h"

#include "engine/numbertext.h"

namespace quorvane {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

std::optional<DecimalDigits> ReadDecimalDigits(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    DecimalDigits decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        decimal.negative = text[i] == u'-';
        ++i;
    }
    std::string& digits = decimal.digits;
    long& exponent = decimal.exponent;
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
    if (!anyDigit) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != u'E' && text[i] != u'e') return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i == text.size()) return std::nullopt;
        long written = 0;
        for (; i < text.size(); ++i) {
            if (!IsAsciiDigit(text[i])) return std::nullopt;
            written = written * 10 + (text[i] - u'0');
            if (written > kLargestWrittenExponent) return std::nullopt;
        }
        decimal.written = negativeExponent ? -written : written;
        exponent += decimal.written;
    }
    std::size_t trailing = 0;
    while (trailing < digits.size() && digits[digits.size() - 1 - trailing] == '0')
        ++trailing;
    digits.resize(digits.size() - trailing);
    exponent += static_cast<long>(trailing);
    if (digits.empty()) {
        decimal.negative = false;
        exponent = 0;
    }
    return decimal;
}

}  // namespace quorvane

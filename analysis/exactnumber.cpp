#include "analysis/exactnumber.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::analysis {

namespace {

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<mpq_class> ExactDecimal(std::u16string_view text) {
    text = Trim(text);
    // Only what the engine takes as a number: a finite double.
    if (!TryParseNumber(text)) return std::nullopt;
    std::string mantissa;
    long exponent = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    for (; i < text.size() && text[i] != u'E'; ++i) {
        if (text[i] == u'.') {
            for (++i; i < text.size() && IsAsciiDigit(text[i]); ++i) {
                mantissa += static_cast<char>(text[i]);
                --exponent;
            }
            break;
        }
        mantissa += static_cast<char>(text[i]);
    }
    if (i < text.size() && text[i] == u'E') {
        const std::string written = ToUtf8(text.substr(i + 1));
        const long power = std::strtol(written.c_str(), nullptr, 10);
        // Far beyond any double: not a number the engine could use either.
        if (power > 400 || power < -400) return std::nullopt;
        exponent += power;
    }
    if (mantissa.empty()) mantissa.push_back('0');
    mpz_class digits(mantissa, 10);
    mpz_class ten = 1;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    mpq_class value = exponent >= 0 ? mpq_class(digits * ten) : mpq_class(digits, ten);
    value.canonicalize();
    if (negative) value = -value;
    return value;
}

std::optional<mpq_class> ExactEntry(std::u16string_view text) {
    if (auto value = ExactDecimal(text)) return value;
    const std::size_t slash = text.find(u'/');
    if (slash == std::u16string_view::npos) return std::nullopt;
    const auto top = ExactDecimal(text.substr(0, slash));
    const auto bottom = ExactDecimal(text.substr(slash + 1));
    if (!top || !bottom || *bottom == 0) return std::nullopt;
    return mpq_class(*top / *bottom);
}

}  // namespace quorvane::analysis

#include "numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvane {

std::u16string_view Describe(Failure failure) {
    switch (failure) {
        case Failure::DivisionByZero:
            return u"除数为零";
        case Failure::Overflow:
            return u"溢出";
        case Failure::InvalidArgument:
            return u"无效的过程调用或参数";
        case Failure::TypeMismatch:
            return u"类型不匹配";
    }
    return u"";
}

std::string FormatDoubleUtf8(double value, int digits) {
    if (value == 0.0) return "0";  // also folds negative zero
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, digits);
    if (ec != std::errc{}) return "0";
    std::string text(buffer.data(), end);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::u16string FormatDouble(double value, int digits) {
    const std::string narrow = FormatDoubleUtf8(value, digits);
    return {narrow.begin(), narrow.end()};
}

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Shape of a trimmed number text, with what the overflow/underflow decision needs.
struct NumberShape {
    bool valid = false;
    bool negative = false;
    bool nonZero = false;
    // Decimal exponent of the first significant digit, saturated; meaningful when nonZero.
    long long magnitude = 0;
};

NumberShape Analyse(std::u16string_view text) {
    NumberShape shape;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        shape.negative = text[i] == u'-';
        ++i;
    }
    long long digitsBeforePoint = 0;  // significant digits before the point
    long long leadingFractionZeros = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsAsciiDigit(c)) {
            seenDigit = true;
            if (c != u'0') {
                shape.nonZero = true;
            }
            if (!seenPoint) {
                if (shape.nonZero && digitsBeforePoint < 1'000'000) ++digitsBeforePoint;
            } else if (!shape.nonZero && leadingFractionZeros < 1'000'000) {
                ++leadingFractionZeros;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return shape;
    long long exponent = 0;
    if (i < text.size()) {
        if (text[i] != u'E' && text[i] != u'e') return shape;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i == text.size()) return shape;
        for (; i < text.size(); ++i) {
            if (!IsAsciiDigit(text[i])) return shape;
            if (exponent < 1'000'000) exponent = exponent * 10 + (text[i] - u'0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    shape.valid = true;
    shape.magnitude = digitsBeforePoint > 0 ? exponent + digitsBeforePoint - 1
                                            : exponent - leadingFractionZeros - 1;
    return shape;
}

}  // namespace

bool HasNumberShape(std::u16string_view text) {
    return Analyse(Trim(text)).valid;
}

std::optional<double> TryParseNumber(std::u16string_view text) {
    text = Trim(text);
    const NumberShape shape = Analyse(text);
    if (!shape.valid) return std::nullopt;
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
        if (c != u'+' || !narrow.empty()) narrow.push_back(static_cast<char>(c));
    }
    // from_chars takes no leading "+" (it does take one after the exponent mark).
    double value = 0.0;
    auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (shape.magnitude < 0) return shape.negative ? -0.0 : 0.0;  // underflow reads as zero
        return std::nullopt;
    }
    if (ec != std::errc{} || end != narrow.data() + narrow.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double ParseNumber(std::u16string_view text) {
    const std::u16string_view trimmed = Trim(text);
    if (!Analyse(trimmed).valid) throw NumberFailure{Failure::TypeMismatch};
    const std::optional<double> value = TryParseNumber(trimmed);
    if (!value) throw NumberFailure{Failure::Overflow};
    return *value;
}

namespace {

template <typename Int>
Int RoundHalfEvenTo(double value) {
    const double rounded = std::nearbyint(value);  // default rounding mode: half to even
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        throw NumberFailure{Failure::Overflow};
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::int16_t RoundToInt16(double value) {
    return RoundHalfEvenTo<std::int16_t>(value);
}
std::int32_t RoundToInt32(double value) {
    return RoundHalfEvenTo<std::int32_t>(value);
}

}  // namespace quorvane

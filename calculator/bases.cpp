#include "calculator/bases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/numbertext.h"

namespace quorvane::calculator {

namespace {

constexpr std::u16string_view kDataError = u"数据错误！";

std::u16string_view WithoutMark(std::u16string_view text) {
    if (!text.empty() && text.back() == u',') text.remove_suffix(1);
    return text;
}

int DigitValue(char16_t c) {
    if (IsAsciiDigit(c)) return c - u'0';
    if (c >= u'A' && c <= u'F') return 10 + (c - u'A');
    return -1;
}

std::u16string InBase(std::uint32_t value, unsigned base) {
    constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
    std::u16string text;
    do {
        text.push_back(kDigits[value % base]);
        value /= base;
    } while (value != 0);
    return {text.rbegin(), text.rend()};
}

// The binary digits of the integer part, behind the "0" that the halving loop leaves.
std::u16string BinaryDigits(double value) {
    double whole = std::trunc(value);
    if (whole > std::numeric_limits<std::int32_t>::max() ||
        whole < std::numeric_limits<std::int32_t>::min()) {
        throw NumberFailure{Failure::Overflow};
    }
    std::u16string bits;
    while (whole >= 1.0) {
        const double bit = std::fmod(whole, 2.0);
        whole = (whole - bit) / 2.0;
        bits.push_back(bit != 0.0 ? u'1' : u'0');
    }
    return FormatDouble(whole) + std::u16string(bits.rbegin(), bits.rend());
}

}  // namespace

std::u16string BaseToDecimal(std::u16string_view text, Base base, MessageSink& messages) {
    text = WithoutMark(text);
    text = text.substr(0, text.find(u'.'));
    // A negative binary result is written in decimal ("-5"): it reads back as that number.
    if (base == Base::Binary && text.size() > 1 && text.front() == u'-' &&
        std::all_of(text.begin() + 1, text.end(), IsAsciiDigit)) {
        try {
            const double value = ParseNumber(text);
            if (value < std::numeric_limits<std::int32_t>::min())
                throw NumberFailure{Failure::Overflow};
            return FormatDouble(value);
        } catch (const NumberFailure& failure) {
            messages.ShowMessage(Describe(failure.failure));
            return {};
        }
    }
    const auto radix = static_cast<int>(base);
    std::int64_t sum = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int digit = DigitValue(text[i]);
        if (digit < 0) {
            messages.ShowMessage(Describe(Failure::TypeMismatch));
            return {};
        }
        if (digit >= radix) {
            messages.ShowMessage(kDataError);
            return std::u16string(kErrorMark);
        }
        const double term =
            digit * std::pow(static_cast<double>(radix), static_cast<double>(n - 1 - i));
        if (static_cast<double>(sum) + term > std::numeric_limits<std::uint32_t>::max()) {
            messages.ShowMessage(Describe(Failure::Overflow));
            return {};
        }
        sum += static_cast<std::int64_t>(term);
    }
    // A negative number is written in 32-bit two's complement ("FFFFFFFF" for -1), so the
    // upper half of the 32-bit range reads back as the negative number it stands for.
    if (sum > std::numeric_limits<std::int32_t>::max()) sum -= std::int64_t{1} << 32;
    return FormatDouble(static_cast<double>(sum));
}

std::u16string DecimalToBase(std::u16string_view text, Base base, MessageSink& messages) {
    if (text == kErrorMark) return u"错误";
    if (text.empty()) return {};
    try {
        const double value = ParseNumber(WithoutMark(text));
        if (base == Base::Binary) return BinaryDigits(value);
        const auto rounded = static_cast<std::uint32_t>(RoundToInt32(value));
        return InBase(rounded, static_cast<unsigned>(base));
    } catch (const NumberFailure& failure) {
        messages.ShowMessage(Describe(failure.failure));
        return {};
    }
}

}  // namespace quorvane::calculator

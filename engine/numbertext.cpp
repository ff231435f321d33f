#include "numbertext.h"

#include <array>
#include <bit>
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

namespace {

void Append(NumberText& text, char16_t c) {
    text.chars[text.size++] = c;
}

NumberText FromLibrary(double value, int digits) {
    NumberText text;
    std::array<char, kMaxNumberTextLength> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, digits);
    if (ec != std::errc{}) end = buffer.data();
    for (const char* c = buffer.data(); c != end; ++c) {
        Append(text, *c == 'e' ? u'E' : static_cast<char16_t>(*c));
    }
    return text;
}

// A magnitude rounded to 15 significant digits: digit[0].digit[1]... times 10^exponent, with the
// trailing zeros dropped.
struct Rounded {
    std::array<char, 24> digit{};
    std::size_t count = 0;
    int exponent = 0;
};

using numbertext_detail::kIntegerPowersOfTen;
using numbertext_detail::Wide;

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void WriteTwoDigits(std::uint32_t value, char* out) {
    const std::size_t pair = 2 * std::size_t{value};
    out[0] = kDigitPairs[pair];
    out[1] = kDigitPairs[pair + 1];
}

void WriteFourDigits(std::uint32_t value, char* out) {
    WriteTwoDigits(value / 100, out);
    WriteTwoDigits(value % 100, out + 2);
}

// Most results are written in the plain form, which the rounding reaches with exact integer
// arithmetic: the magnitude is m * 2^q (m of 53 bits, q negative there), so its 15 digits are
// m * 10^k / 2^-q rounded half to even as the library rounds, for the k that leaves 15 digits
// before the point. False outside the plain form's range.
bool RoundExactly(double magnitude, Rounded& rounded) {
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
    // From the bits, magnitude = mantissa / 2^shift: no library calls on this path.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);  // the sign bit is clear
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int shift = 1075 - biased;
    // The decimal exponent from the binary one (78913 / 2^18 is about log10 2), at most one off;
    // corrected below when the digits say otherwise.
    int exponent = ((biased - 1023) * 78913) >> 18;
    constexpr std::uint64_t kLowest = 100'000'000'000'000;  // 10^14
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - exponent;
        if (k < 0 || k >= static_cast<int>(kIntegerPowersOfTen.size())) return false;
        const Wide scaled =
            static_cast<Wide>(mantissa) * kIntegerPowersOfTen[static_cast<std::size_t>(k)];
        auto digits = static_cast<std::uint64_t>(scaled >> shift);
        const Wide rest = scaled & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
        if (digits < kLowest) {
            --exponent;
        } else if (digits >= kLowest * 10) {
            ++exponent;
        } else {
            rounded.exponent = exponent;
            rounded.count = 15;
            // Split into groups of four and two, whose divisions do not wait for each other
            // as a chain of divisions by ten would.
            const auto high = static_cast<std::uint32_t>(digits / 100'000'000);  // 7 digits
            const auto low = static_cast<std::uint32_t>(digits % 100'000'000);   // 8 digits
            const std::uint32_t leading = high / 10'000;                         // 3 digits
            rounded.digit[0] = static_cast<char>('0' + leading / 100);
            WriteTwoDigits(leading % 100, &rounded.digit[1]);
            WriteFourDigits(high % 10'000, &rounded.digit[3]);
            WriteFourDigits(low / 10'000, &rounded.digit[7]);
            WriteFourDigits(low % 10'000, &rounded.digit[11]);
            while (rounded.count > 1 && rounded.digit[rounded.count - 1] == '0')
                --rounded.count;
            return exponent >= -4;
        }
    }
    return false;
}

// The 15-digit rounding of a normal double from its shortest round-trip digits, which the
// library writes faster than a rounding to a precision. Every double's neighbours are closer
// than half a unit of the 15th digit, so a shortest text of at most 15 digits is the rounding
// itself; a longer one (16 or 17 digits) rounds the same way as the exact value, since any
// midpoint between the two would itself have been the shortest text. Only a 16th digit "5" can
// be that midpoint: false, and the library rounds.
bool RoundFromShortest(double magnitude, Rounded& rounded) {
    char buffer[32];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    // "d.ddde+XX" or "de-XX": the digits, then the exponent of the first.
    std::size_t count = 0;
    const char* c = buffer;
    rounded.digit[count++] = *c++;
    if (*c == '.') {
        for (++c; *c != 'e'; ++c)
            rounded.digit[count++] = *c;
    }
    const bool negativeExponent = c[1] == '-';
    int exponent = 0;
    for (c += 2; c != end; ++c)
        exponent = exponent * 10 + (*c - '0');
    if (negativeExponent) exponent = -exponent;

    if (count > 15) {
        if (count == 16 && rounded.digit[15] == '5') return false;
        const bool up = rounded.digit[15] >= '5';
        count = 15;
        if (up) {
            std::size_t i = 15;
            while (i > 0 && rounded.digit[i - 1] == '9')
                rounded.digit[--i] = '0';
            if (i == 0) {  // 999... carried into a new leading digit
                rounded.digit[0] = '1';
                ++exponent;
            } else {
                ++rounded.digit[i - 1];
            }
        }
    }
    while (count > 1 && rounded.digit[count - 1] == '0')
        --count;
    rounded.count = count;
    rounded.exponent = exponent;
    return true;
}

// C's %G from the rounded digits: plain form for exponents -4 to 14, else "d.dddE+XX".
NumberText Write(bool negative, const Rounded& rounded) {
    NumberText text;
    char16_t* out = text.chars.data();
    const std::size_t count = rounded.count;
    const int exponent = rounded.exponent;
    auto copy = [&out, &rounded](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            *out++ = static_cast<char16_t>(rounded.digit[i]);
    };
    if (negative) *out++ = u'-';
    if (exponent < -4 || exponent >= 15) {
        copy(0, 1);
        if (count > 1) *out++ = u'.';
        copy(1, count);
        *out++ = u'E';
        *out++ = exponent < 0 ? u'-' : u'+';
        const int magnitude = std::abs(exponent);
        if (magnitude >= 100) *out++ = static_cast<char16_t>(u'0' + magnitude / 100);
        *out++ = static_cast<char16_t>(u'0' + magnitude / 10 % 10);
        *out++ = static_cast<char16_t>(u'0' + magnitude % 10);
    } else if (exponent < 0) {
        *out++ = u'0';
        *out++ = u'.';
        for (int i = exponent; i < -1; ++i)
            *out++ = u'0';
        copy(0, count);
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;  // digits before the point
        copy(0, std::min(count, whole));
        for (std::size_t i = count; i < whole; ++i)
            *out++ = u'0';
        if (count > whole) {
            *out++ = u'.';
            copy(whole, count);
        }
    }
    text.size = static_cast<std::size_t>(out - text.chars.data());
    return text;
}

}  // namespace

NumberText FormatNumber(double value, int digits) {
    if (value == 0.0) {  // also folds negative zero
        NumberText zero;
        Append(zero, u'0');
        return zero;
    }
    if (digits == 15 && std::isnormal(value)) {
        Rounded rounded;
        const double magnitude = std::fabs(value);
        if (RoundExactly(magnitude, rounded) || RoundFromShortest(magnitude, rounded)) {
            return Write(std::signbit(value), rounded);
        }
    }
    return FromLibrary(value, digits);
}

namespace {}  // namespace

namespace numbertext_detail {

double ReadBackWritten(double value) {
    return TryParseNumber(FormatNumber(value).View())
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace numbertext_detail

std::size_t WrittenLength(double value) {
    if (value == 0.0) return 1;
    double rounded = 0.0;
    int exponent = 0;
    if (numbertext_detail::FifteenDigits(std::fabs(value), rounded, exponent)) {
        if (rounded == 1e15) {  // rounded up to one more digit
            rounded = 1e14;
            ++exponent;
        }
        if (exponent >= -4 && exponent < 15) {
            auto digits = static_cast<std::uint64_t>(rounded);
            std::size_t count = 15;
            while (digits % 10 == 0) {
                digits /= 10;
                --count;
            }
            std::size_t length = value < 0.0 ? 1 : 0;
            if (exponent < 0) return length + 1 + static_cast<std::size_t>(-exponent) + count;
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            return length + std::max(count, whole) + (count > whole ? 1 : 0);
        }
    }
    return FormatNumber(value).size;
}

std::u16string FormatDouble(double value, int digits) {
    return std::u16string(FormatNumber(value, digits).View());
}

std::string FormatDoubleUtf8(double value, int digits) {
    const NumberText text = FormatNumber(value, digits);
    return {text.chars.begin(), text.chars.begin() + static_cast<std::ptrdiff_t>(text.size)};
}

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

// Decimal exponent of the first significant digit of a number-shaped text, saturated; tells an
// underflow (negative) from an overflow when the conversion is out of range.
long long Magnitude(std::u16string_view text) {
    long long digitsBeforePoint = 0;  // significant digits before the point
    long long leadingFractionZeros = 0;
    bool nonZero = false;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != u'E'; ++i) {
        const char16_t c = text[i];
        if (c == u'.') {
            seenPoint = true;
        } else if (IsAsciiDigit(c)) {
            nonZero = nonZero || c != u'0';
            if (!seenPoint) {
                if (nonZero && digitsBeforePoint < 1'000'000) ++digitsBeforePoint;
            } else if (!nonZero && leadingFractionZeros < 1'000'000) {
                ++leadingFractionZeros;
            }
        }
    }
    long long exponent = 0;
    bool negativeExponent = false;
    for (++i; i < text.size(); ++i) {
        if (text[i] == u'-') negativeExponent = true;
        if (IsAsciiDigit(text[i]) && exponent < 1'000'000)
            exponent = exponent * 10 + (text[i] - u'0');
    }
    if (negativeExponent) exponent = -exponent;
    return digitsBeforePoint > 0 ? exponent + digitsBeforePoint - 1
                                 : exponent - leadingFractionZeros - 1;
}

enum class Conversion { Done, NotANumber, OutOfRange };

struct Converted {
    Conversion conversion;
    double value;
};

// The shape, and on the way the mantissa and exponent for Clinger's fast path.
struct Reading {
    bool shaped = false;
    std::optional<double> quick;
};
Reading ReadNumber(std::u16string_view text);

Converted Convert(std::u16string_view text) {
    const Reading reading = ReadNumber(text);
    if (!reading.shaped) return {Conversion::NotANumber, 0.0};
    if (reading.quick) return {Conversion::Done, *reading.quick};
    text = TrimBlanks(text);
    // from_chars takes no leading "+" (it does take one after the exponent mark).
    if (text.front() == u'+') text.remove_prefix(1);
    std::array<char, 64> small;
    std::string large;
    char* narrow = small.data();
    if (text.size() > small.size()) {
        large.resize(text.size());
        narrow = large.data();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        narrow[i] = static_cast<char>(text[i]);  // the shape holds only ASCII characters
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(narrow, narrow + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (Magnitude(text) < 0) {  // underflow reads as zero
            return {Conversion::Done, text.front() == u'-' ? -0.0 : 0.0};
        }
        return {Conversion::OutOfRange, 0.0};
    }
    if (ec != std::errc{} || end != narrow + text.size() || !std::isfinite(value)) {
        return {Conversion::OutOfRange, 0.0};
    }
    return {Conversion::Done, value};
}

}  // namespace

namespace {

// What the shape of a number makes of each character.
enum CharClass : unsigned char { Digit, Blank, Point, Sign, Exponent, Other, kClasses };

constexpr std::array<CharClass, 128> kCharClasses = [] {
    std::array<CharClass, 128> classes{};
    classes.fill(Other);
    for (unsigned char c = '0'; c <= '9'; ++c)
        classes[c] = Digit;
    classes[' '] = classes['\t'] = Blank;
    classes['.'] = Point;
    classes['+'] = classes['-'] = Sign;
    classes['E'] = Exponent;
    return classes;
}();

CharClass ClassOf(char16_t c) {
    return c < kCharClasses.size() ? kCharClasses[c] : Other;
}

using State = NumberShapeReader::State;
constexpr std::size_t kStates = static_cast<std::size_t>(State::Dead) + 1;

// The shape as a table of transitions: it is tested for every operand of every step.
constexpr std::array<std::array<State, kClasses>, kStates> kTransitions = [] {
    using enum NumberShapeReader::State;
    std::array<std::array<State, kClasses>, kStates> next{};
    for (auto& row : next)
        row.fill(Dead);
    auto set = [&next](State from, std::array<State, Other> to) {
        std::copy(to.begin(), to.end(), next[static_cast<std::size_t>(from)].begin());
    };
    //                    digit           blank     point     sign          "E"
    set(Start, {Integer, Start, Point, Sign, Dead});
    set(Sign, {Integer, Dead, Point, Dead, Dead});
    set(Integer, {Integer, Trailing, Fraction, Dead, Exponent});
    set(Point, {Fraction, Dead, Dead, Dead, Dead});
    set(Fraction, {Fraction, Trailing, Dead, Dead, Exponent});
    set(Exponent, {ExponentDigits, Dead, Dead, ExponentSign, Dead});
    set(ExponentSign, {ExponentDigits, Dead, Dead, Dead, Dead});
    set(ExponentDigits, {ExponentDigits, Trailing, Dead, Dead, Dead});
    set(Trailing, {Dead, Trailing, Dead, Dead, Dead});
    return next;
}();

constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

}  // namespace

bool NumberShapeReader::Read(std::u16string_view piece) {
    State state = state_;  // a local, so the loop keeps it in a register
    for (const char16_t c : piece) {
        state = kTransitions[static_cast<std::size_t>(state)][ClassOf(c)];
        if (state == State::Dead) break;
    }
    state_ = state;
    return state != State::Dead;
}

bool NumberShapeReader::Complete() const {
    return state_ == State::Integer || state_ == State::Fraction ||
           state_ == State::ExponentDigits || state_ == State::Trailing;
}

namespace {

// A decimal's digits as ReadNumber gathers them: the mantissa from the first non-zero digit, how
// many digits it has, the power of ten it is scaled by and how many digits the text has in all.
struct Gathered {
    std::uint64_t mantissa = 0;
    int significant = 0;
    int exponent = 0;
    std::size_t digits = 0;
};

std::size_t SkipBlanks(std::u16string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// A "+" or "-" at `i`, passed over: whether it was a minus.
bool ReadSign(std::u16string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) return text[i++] == u'-';
    return false;
}

void GatherDigits(std::u16string_view text, std::size_t& i, Gathered& g) {
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i, ++g.significant) {
        g.mantissa = g.mantissa * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    }
}

// The digits before and after the point. Leading zeros are passed over first, so the loops that
// gather the mantissa test nothing that depends on it.
Gathered ReadMantissa(std::u16string_view text, std::size_t& i) {
    const std::size_t size = text.size();
    Gathered g;
    const std::size_t digitsStart = i;
    while (i < size && text[i] == u'0')
        ++i;
    GatherDigits(text, i, g);
    const bool leading = g.significant == 0;  // no non-zero digit yet
    g.digits = i - digitsStart;
    if (i < size && text[i] == u'.') {
        const std::size_t fractionStart = ++i;
        if (leading) {
            while (i < size && text[i] == u'0')
                ++i;
        }
        GatherDigits(text, i, g);
        g.exponent -= static_cast<int>(i - fractionStart);
        g.digits += i - fractionStart;
    }
    return g;
}

// An exponent after "E" at `i`, saturated, added to `exponent`; false for an "E" without digits.
bool ReadExponent(std::u16string_view text, std::size_t& i, int& exponent) {
    if (i >= text.size() || text[i] != u'E') return true;
    ++i;
    const bool negative = ReadSign(text, i);
    if (i == text.size() || !IsAsciiDigit(text[i])) return false;
    int written = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        if (written < 100'000) written = written * 10 + (text[i] - u'0');
    }
    exponent += negative ? -written : written;
    return true;
}

// Clinger's fast path, or nullopt for the library.
std::optional<double> FastPath(const Gathered& g, bool negative) {
    if (g.significant > 19 || g.mantissa > (std::uint64_t{1} << 53) || g.exponent < -22 ||
        g.exponent > 22) {
        return std::nullopt;
    }
    double value = static_cast<double>(g.mantissa);
    value = g.exponent < 0 ? value / kPowersOfTen[static_cast<std::size_t>(-g.exponent)]
                           : value * kPowersOfTen[static_cast<std::size_t>(g.exponent)];
    return negative ? -value : value;
}

// The shape read straight through (no table: each character's test is a branch the processor
// predicts, not a load that waits for the one before), and on the way the mantissa and exponent
// for Clinger's fast path: a mantissa up to 2^53 and a power of ten up to 10^22 are exact
// doubles, so one multiplication or division rounds the exact value correctly, as from_chars
// does. The other numbers are left to the library.
Reading ReadNumber(std::u16string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    const bool negative = ReadSign(text, i);
    Gathered g = ReadMantissa(text, i);
    if (g.digits == 0) return {};
    if (!ReadExponent(text, i, g.exponent)) return {};
    if (SkipBlanks(text, i) != text.size()) return {};
    return {true, FastPath(g, negative)};
}

}  // namespace

bool HasNumberShape(std::u16string_view text) {
    return ReadNumber(text).shaped;
}

std::optional<double> WrittenFormValue(std::u16string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) ++i;
    if (i == text.size()) return std::nullopt;
    int digits = 0;
    int fraction = 0;  // the digits after the point
    std::uint64_t mantissa = 0;
    const auto take = [&](char16_t c) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - u'0');
        ++digits;
    };
    if (text[i] == u'0') {
        if (i + 1 == text.size()) {  // "0", never "-0"
            if (negative) return std::nullopt;
            return 0.0;
        }
        if (text[i + 1] != u'.') return std::nullopt;
        i += 2;
        // The plain form reaches 1E-04 ("0.0001") and no further.
        for (; i < text.size() && text[i] == u'0'; ++i)
            ++fraction;
        if (fraction > 3 || i == text.size()) return std::nullopt;
    } else {
        for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
            take(text[i]);
        if (digits == 0 || digits > 15) return std::nullopt;  // a leading "." or a sign
        if (i == text.size())
            return negative ? -static_cast<double>(mantissa) : static_cast<double>(mantissa);
        if (text[i] != u'.' || i + 1 == text.size()) return std::nullopt;
        ++i;
    }
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]) || digits == 15) return std::nullopt;
        take(text[i]);
        ++fraction;
    }
    if (text.back() == u'0') return std::nullopt;
    // At most 15 digits and 18 after the point: both exact, so one division rounds the value
    // as the reader does.
    const double value =
        static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fraction)];
    return negative ? -value : value;
}

bool IsWrittenForm(std::u16string_view text) {
    return WrittenFormValue(text).has_value();
}

std::optional<double> TryParseNumber(std::u16string_view text) {
    const Converted converted = Convert(text);
    if (converted.conversion != Conversion::Done) return std::nullopt;
    return converted.value;
}

double ParseNumber(std::u16string_view text) {
    const Converted converted = Convert(text);
    switch (converted.conversion) {
        case Conversion::NotANumber:
            throw NumberFailure{Failure::TypeMismatch};
        case Conversion::OutOfRange:
            throw NumberFailure{Failure::Overflow};
        case Conversion::Done:
            break;
    }
    return converted.value;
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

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

// Decimal digits d1 d2 ... with the value d1.d2... times 10^exponent.
struct Digits {
    std::array<char, 24> digit{};
    std::size_t count = 0;
    int exponent = 0;
};

// The 15-digit rounding of a normal double from its shortest round-trip digits, which the
// library writes faster than a rounding to a precision. Every double's neighbours are closer
// than half a unit of the 15th digit, so a shortest text of at most 15 digits is the rounding
// itself; a longer one (16 or 17 digits) rounds the same way as the exact value, since any
// midpoint between the two would itself have been the shortest text. Only a 16th digit "5" can
// be that midpoint: nullopt, and the library rounds.
std::optional<Digits> FifteenDigits(double value) {
    std::array<char, 32> buffer{};
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::scientific)
                          .ptr;
    Digits digits;
    const char* c = buffer.data();  // "d.ddde+XX" or "de-XX"
    digits.digit[digits.count++] = *c++;
    if (*c == '.') {
        for (++c; *c != 'e'; ++c)
            digits.digit[digits.count++] = *c;
    }
    const bool negativeExponent = c[1] == '-';
    int exponent = 0;
    for (c += 2; c != end; ++c)
        exponent = exponent * 10 + (*c - '0');
    digits.exponent = negativeExponent ? -exponent : exponent;
    if (digits.count > 15) {
        if (digits.count == 16 && digits.digit[15] == '5') return std::nullopt;
        const bool up = digits.digit[15] >= '5';
        digits.count = 15;
        if (up) {
            std::size_t i = 15;
            while (i > 0 && digits.digit[i - 1] == '9')
                digits.digit[--i] = '0';
            if (i == 0) {  // 999... carried into a new leading digit
                digits.digit[0] = '1';
                ++digits.exponent;
            } else {
                ++digits.digit[i - 1];
            }
        }
    }
    while (digits.count > 1 && digits.digit[digits.count - 1] == '0')
        --digits.count;
    return digits;
}

// C's %.15G from the rounded digits: plain form for exponents -4 to 14, else "d.dddE+XX".
NumberText Write(bool negative, const Digits& digits) {
    NumberText text;
    if (negative) Append(text, u'-');
    const auto count = static_cast<int>(digits.count);
    const int exponent = digits.exponent;
    auto copy = [&text, &digits](int from, int to) {
        for (int i = from; i < to; ++i)
            Append(text, static_cast<char16_t>(digits.digit[static_cast<std::size_t>(i)]));
    };
    if (exponent < -4 || exponent >= 15) {
        copy(0, 1);
        if (count > 1) Append(text, u'.');
        copy(1, count);
        Append(text, u'E');
        Append(text, exponent < 0 ? u'-' : u'+');
        const int magnitude = std::abs(exponent);
        if (magnitude >= 100) Append(text, static_cast<char16_t>(u'0' + magnitude / 100));
        Append(text, static_cast<char16_t>(u'0' + magnitude / 10 % 10));
        Append(text, static_cast<char16_t>(u'0' + magnitude % 10));
    } else if (exponent < 0) {
        Append(text, u'0');
        Append(text, u'.');
        for (int i = exponent; i < -1; ++i)
            Append(text, u'0');
        copy(0, count);
    } else {
        const int whole = exponent + 1;  // digits before the point
        copy(0, std::min(count, whole));
        for (int i = count; i < whole; ++i)
            Append(text, u'0');
        if (count > whole) {
            Append(text, u'.');
            copy(whole, count);
        }
    }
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
        if (const std::optional<Digits> rounded = FifteenDigits(value)) {
            return Write(std::signbit(value), *rounded);
        }
    }
    return FromLibrary(value, digits);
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

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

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

std::optional<double> QuickValue(std::u16string_view text);

Converted Convert(std::u16string_view text) {
    text = Trim(text);
    if (!HasNumberShape(text)) return {Conversion::NotANumber, 0.0};
    if (const std::optional<double> quick = QuickValue(text)) return {Conversion::Done, *quick};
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
    for (char c = '0'; c <= '9'; ++c)
        classes[static_cast<std::size_t>(c)] = Digit;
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

// Clinger's fast path for a number-shaped text: a mantissa up to 2^53 and a power of ten up to
// 10^22 are exact doubles, so one multiplication or division rounds the exact value correctly,
// as from_chars does. nullopt for the other texts.
std::optional<double> QuickValue(std::u16string_view text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = text[0] == u'-';
    if (text[0] == u'-' || text[0] == u'+') ++i;
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits from the first non-zero one
    auto add = [&mantissa, &significant](char16_t c) {
        const auto digit = static_cast<std::uint64_t>(c - u'0');
        if (mantissa == 0 && digit == 0) return;
        ++significant;
        mantissa = mantissa * 10 + digit;
    };
    for (; i < size && IsAsciiDigit(text[i]); ++i)
        add(text[i]);
    int exponent = 0;
    if (i < size && text[i] == u'.') {
        for (++i; i < size && IsAsciiDigit(text[i]); ++i) {
            add(text[i]);
            --exponent;
        }
    }
    if (significant > 19) return std::nullopt;  // the mantissa wrapped
    if (i < size) {                             // "E", sign, digits
        const bool negativeExponent = text[++i] == u'-';
        if (text[i] == u'-' || text[i] == u'+') ++i;
        int written = 0;
        for (; i < size; ++i) {
            written = written * 10 + (text[i] - u'0');
            if (written > 1000) return std::nullopt;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) {
        return std::nullopt;
    }
    double value = static_cast<double>(mantissa);
    value = exponent < 0 ? value / kPowersOfTen[static_cast<std::size_t>(-exponent)]
                         : value * kPowersOfTen[static_cast<std::size_t>(exponent)];
    return negative ? -value : value;
}

}  // namespace

bool HasNumberShape(std::u16string_view text) {
    NumberShapeReader reader;
    return reader.Read(text) && reader.Complete();
}

bool IsWrittenForm(std::u16string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) ++i;
    if (i == text.size()) return false;
    int digits = 0;
    if (text[i] == u'0') {
        if (i + 1 == text.size()) return !negative;  // "0", never "-0"
        if (text[i + 1] != u'.') return false;
        i += 2;
        int zeros = 0;  // the plain form reaches 1E-04 ("0.0001") and no further
        while (i < text.size() && text[i] == u'0') {
            ++zeros;
            ++i;
        }
        if (zeros > 3 || i == text.size()) return false;
    } else {
        for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
            ++digits;
        if (digits == 0) return false;  // a leading "." or a sign
        if (i == text.size()) return digits <= 15;
        if (text[i] != u'.' || i + 1 == text.size()) return false;
        ++i;
    }
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i])) return false;
        ++digits;
    }
    return digits <= 15 && text.back() != u'0';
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

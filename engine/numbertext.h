#pragma once

// The number text rules every window, file format and the command line share: how a double is
// written, which texts convert to a double, how values round to integers, and the Chinese
// descriptions of the arithmetic failures.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

enum class Failure {
    DivisionByZero,
    Overflow,
    InvalidArgument,
    TypeMismatch,
};

// The description shown in a message box for a failure.
std::u16string_view Describe(Failure failure);

// Thrown by the conversions below; the evaluator and the windows catch it at their boundary.
struct NumberFailure {
    Failure failure;
};

// At most `digits` significant digits, C's %.<digits>G with an upper-case E; "-0" is written "0".
std::u16string FormatDouble(double value, int digits = 15);
std::string FormatDoubleUtf8(double value, int digits = 15);

// Room for any text FormatDouble writes ("-2.22507385850720E-308" is 22 characters).
inline constexpr std::size_t kMaxNumberTextLength = 32;

// A formatted number kept in place, so the evaluator's steps allocate nothing.
struct NumberText {
    std::array<char16_t, kMaxNumberTextLength> chars{};
    std::size_t size = 0;
    std::u16string_view View() const { return {chars.data(), size}; }
};
NumberText FormatNumber(double value, int digits = 15);

// What the written text of a value converts back to: the value rounded to the 15 significant
// digits FormatNumber writes, as reading that text gives it, without writing it. NaN when the
// text would not convert (the rounding of the largest doubles overflows); a plain double, not an
// optional, as the compiled form calls it after every step.
inline double ReadBack(double value);

// The length of the text FormatNumber writes for a value.
std::size_t WrittenLength(double value);

// Single-precision values (window fields of function files, pointer readouts).
inline std::u16string FormatSingle(float value) {
    return FormatDouble(value, 7);
}

// Whether the text has the shape of a number: blanks around, sign, digits with one ".", exponent
// "E" (upper case only: the operand readers stop at "e", which also starts the function "ex").
bool HasNumberShape(std::u16string_view text);

// Tells piece by piece whether a text has the shape of a number, so that a text held in two
// pieces needs no joining. Read gives false as soon as no continuation could make a number any
// more, which for most texts is within a few characters.
class NumberShapeReader {
  public:
    bool Read(std::u16string_view piece);
    bool Complete() const;

    enum class State : unsigned char {
        Start,
        Sign,
        Integer,
        Point,
        Fraction,
        Exponent,
        ExponentSign,
        ExponentDigits,
        Trailing,
        Dead,
    };

  private:
    State state_ = State::Start;
};

// The characters a number text can hold at all (digits, ".", "E", signs, blanks).
inline bool CanBeInNumber(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'E' || c == u'+' || c == u'-' ||
           c == u' ' || c == u'\t';
}

// Whether the text is what FormatDouble writes for the number it converts to, told from the
// text alone for the plain form (the exponent form answers false), so a caller can skip the
// conversion there and back.
bool IsWrittenForm(std::u16string_view text);

// Converts a number-shaped text; nullopt when the shape is wrong or the value is not finite.
std::optional<double> TryParseNumber(std::u16string_view text);

// Converts or throws NumberFailure: TypeMismatch for a wrong shape, Overflow for a non-finite
// value.
double ParseNumber(std::u16string_view text);

// Round half to even, then a range check against the target width; Overflow when out of range.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

inline bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Only the digits 0 to 9, the empty text included.
inline bool IsDigitString(std::u16string_view text) {
    for (char16_t c : text) {
        if (!IsAsciiDigit(c)) return false;
    }
    return true;
}

namespace numbertext_detail {

// GCC's and Clang's 128-bit integers hold a 53-bit mantissa times 10^19.
__extension__ using Wide = unsigned __int128;

inline constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

inline constexpr std::array<double, 20> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
};

// Powers of ten from 1E-04 to 1E+15, only for guessing the exponent of the first digit.
inline constexpr std::array<double, 20> kNearPowersOfTen = {
    1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
    1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
};

// The 15 significant digits of a magnitude from 1E-05 to below 1E+15 as one integer, rounded
// half to even with exact arithmetic (the magnitude is m * 2^-shift, so the digits are
// m * 10^k / 2^shift), and the exponent of the first digit. Without branches on the digits:
// half of all roundings go up, which no predictor guesses.
inline bool FifteenDigits(double magnitude, std::uint64_t& digits, int& exponent) {
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int shift = 1075 - biased;
    // The binary exponent's estimate (78913 / 2^18 is about log10 2) is at most one too low; the
    // comparison mostly settles it (its table is not exact below 1, where the digits do).
    exponent = ((biased - 1023) * 78913) >> 18;
    exponent += static_cast<int>(
        magnitude >= kNearPowersOfTen[static_cast<std::size_t>(std::max(0, exponent + 5))]);
    constexpr std::uint64_t kLowest = 100'000'000'000'000;  // 10^14
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - exponent;
        if (k < 0 || k >= static_cast<int>(kIntegerPowersOfTen.size())) return false;
        const Wide scaled =
            static_cast<Wide>(mantissa) * kIntegerPowersOfTen[static_cast<std::size_t>(k)];
        digits = static_cast<std::uint64_t>(scaled >> shift);
        const Wide rest = scaled & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        digits += static_cast<std::uint64_t>(rest > half) |
                  (static_cast<std::uint64_t>(rest == half) & digits & 1);
        if (digits < kLowest) {
            --exponent;
        } else if (digits >= kLowest * 10) {
            ++exponent;
        } else {
            return true;
        }
    }
    return false;
}

// The text written and read, for the values FifteenDigits leaves.
double ReadBackWritten(double value);

// FifteenDigits' digits as a double, in floating point: the magnitude times 10^(14 - e) is
// rounded once, to p, and p to an integer r (adding and taking away 2^52 rounds half to even;
// p is below 2^52). Where p is not halfway between integers, r is also the rounding of the exact
// product: that is within half a unit in p's last place of p, and p, a multiple of that unit, is
// then at least one unit from the halfway point. False for a p halfway, whose exact product could
// lie on either side, and outside the plain form's range.
inline bool FifteenDigitsQuickly(double magnitude, double& digits, int& exponent) {
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
    // The binary exponent's estimate, at most one too low: a branch, not a comparison the
    // rounding waits for, since neighbouring values mostly have the same number of digits.
    const auto biased = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52);
    exponent = ((biased - 1023) * 78913) >> 18;
    constexpr double kTwo52 = 4503599627370496.0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - exponent;
        if (k < 0 || k >= static_cast<int>(kExactPowersOfTen.size())) return false;
        const double scaled = magnitude * kExactPowersOfTen[static_cast<std::size_t>(k)];
        if (scaled < 1e14) {
            --exponent;
            continue;
        }
        digits = (scaled + kTwo52) - kTwo52;
        // Exactly 10^15 reads as the same number whichever exponent it came from.
        if (digits > 1e15) {
            ++exponent;
            continue;
        }
        const double off = scaled - digits;  // exact: the two are within one of each other
        return off != 0.5 && off != -0.5;
    }
    return false;
}

}  // namespace numbertext_detail

inline double ReadBack(double value) {
    if (value == 0.0) return 0.0;  // "0", never "-0"
    // The text reads as d / 10^(14 - e): one correctly rounded division of exact numbers, as
    // the reader's own fast path does (and from_chars rounds no differently).
    const double magnitude = std::fabs(value);
    double quick = 0.0;
    std::uint64_t digits = 0;
    int exponent = 0;
    if (numbertext_detail::FifteenDigitsQuickly(magnitude, quick, exponent)) {
        const double read =
            quick / numbertext_detail::kExactPowersOfTen[static_cast<std::size_t>(14 - exponent)];
        return value < 0.0 ? -read : read;
    }
    if (numbertext_detail::FifteenDigits(magnitude, digits, exponent)) {
        const double read =
            static_cast<double>(digits) /
            numbertext_detail::kExactPowersOfTen[static_cast<std::size_t>(14 - exponent)];
        return value < 0.0 ? -read : read;
    }
    return numbertext_detail::ReadBackWritten(value);
}

}  // namespace quorvane

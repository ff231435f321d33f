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

// The number a text in the written form stands for, as TryParseNumber reads it, in the one pass
// that tells the form; nullopt for any other text.
std::optional<double> WrittenFormValue(std::u16string_view text);

// The text without the blanks (spaces and tabs) a number text may have around it.
std::u16string_view TrimBlanks(std::u16string_view text);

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

inline constexpr std::array<double, 21> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
    1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20,
};

// The exponent of the first decimal digit of 2^e (78913 / 2^18 is about log10 2).
constexpr int FirstDigitOfPowerOfTwo(int e) {
    return (e * 78913) >> 18;
}

// Exact for the binary exponents of the plain form's range, 2^-17 to 2^49: 10^d <= 2^e < 10^(d+1).
constexpr bool FirstDigitOfPowerOfTwoIsExact() {
    const auto power = [](int d) { return kIntegerPowersOfTen[static_cast<std::size_t>(d)]; };
    for (int e = -17; e <= 49; ++e) {
        const int d = FirstDigitOfPowerOfTwo(e);
        const std::uint64_t two = std::uint64_t{1} << (e >= 0 ? e : -e);
        // Below 1, in inverses: 10^-(d+1) < 2^-e <= 10^-d.
        const bool exact = e >= 0 ? power(d) <= two && two < power(d + 1)
                                  : power(-d - 1) < two && two <= power(-d);
        if (!exact) return false;
    }
    return true;
}
static_assert(FirstDigitOfPowerOfTwoIsExact());

// The text written and read, for the values FifteenDigits leaves.
double ReadBackWritten(double value);

// The rounding error of a product, a * b - (a * b rounded), exactly (Dekker's product: each
// factor split in halves of 26 bits, whose products are exact).
inline double ProductError(double a, double b, double product) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double ca = kSplitter * a, cb = kSplitter * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
}

// The 15 significant digits of a magnitude from 1E-05 to below 1E+15 as one integer (in a
// double), rounded half to even as exactly as the library rounds, and the exponent of the first
// digit; 10^15 when they round up to one more digit. The magnitude times 10^(14 - e) is rounded
// once, to p, and p to an integer r (adding and taking away 2^52 rounds half to even; p is below
// 2^52). Where p is not halfway between integers, r is also the rounding of the exact product:
// that is within half a unit in p's last place of p, and p, a multiple of that unit, is then at
// least one unit from the halfway point. Where p is halfway, the product's rounding error tells
// which side it is on. False outside the plain form's range.
inline bool FifteenDigits(double magnitude, double& digits, int& exponent) {
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
    // 10^e <= 2^(biased - 1023) <= magnitude < 10^(e + 2): the first digit's exponent is e or
    // e + 1. A branch settles which, not a comparison the rounding waits for: neighbouring
    // values mostly have as many digits.
    const auto biased = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52);
    exponent = FirstDigitOfPowerOfTwo(biased - 1023);
    double power = kExactPowersOfTen[static_cast<std::size_t>(14 - exponent)];
    double scaled = magnitude * power;
    if (scaled >= 1e15) {
        ++exponent;
        power = kExactPowersOfTen[static_cast<std::size_t>(14 - exponent)];
        scaled = magnitude * power;
    }
    constexpr double kTwo52 = 4503599627370496.0;
    digits = (scaled + kTwo52) - kTwo52;
    const double off = scaled - digits;  // exact: the two are within one of each other
    if (off == 0.5 || off == -0.5) {
        const double error = ProductError(magnitude, power, scaled);
        if (off > 0.0 && error > 0.0) digits += 1.0;
        if (off < 0.0 && error < 0.0) digits -= 1.0;
    }
    return true;
}

}  // namespace numbertext_detail

inline double ReadBack(double value) {
    // The text reads as d / 10^(14 - e): one correctly rounded division of exact numbers, as
    // the reader's own fast path does (and from_chars rounds no differently).
    double digits = 0.0;
    int exponent = 0;
    if (numbertext_detail::FifteenDigits(std::fabs(value), digits, exponent)) {
        const double read =
            digits / numbertext_detail::kExactPowersOfTen[static_cast<std::size_t>(14 - exponent)];
        return std::copysign(read, value);
    }
    if (value == 0.0) return 0.0;  // "0", never "-0"
    return numbertext_detail::ReadBackWritten(value);
}

}  // namespace quorvane

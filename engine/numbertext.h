#pragma once

// The number text rules every window, file format and the command line share: how a double is
// written, which texts convert to a double, how values round to integers, and the Chinese
// descriptions of the arithmetic failures.

#include <array>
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
// digits FormatNumber writes, as reading that text gives it, without writing it. nullopt when
// the text would not convert (the rounding of the largest doubles overflows).
std::optional<double> ReadBack(double value);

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

}  // namespace quorvane

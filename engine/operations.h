#pragma once

// The engine's vocabulary and its arithmetic: every operator and function name with the pass
// that performs it and how it reads its operands, and what each computes. The text engine and
// the compiled form share them, so both compute exactly alike.

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/evaluator.h"

namespace quorvane {

// π as the keypad's π key writes it, for the tools that draw and read with it; the engine's angle
// conversions use π to full precision.
inline constexpr double kPi = 3.14159265358979;
inline constexpr std::u16string_view kPiText = u"3.14159265358979";

// Which operands a name takes: the number before it, the number after it, or both.
enum class Reader { Left, Right, Both };

enum class Op {
    Factorial,
    Ln,
    Sin,
    Cos,
    Tan,
    Ctg,
    Log,
    Abs,
    ArcSin,
    ArcCos,
    ArcTan,
    ArcCtg,
    ArcLog,
    Power,
    Exp,
    Square,
    Reciprocal,
    RootY,
    Sqrt,
    Multiply,
    Divide,
    Add,
    Subtract,
};

// A name of the vocabulary: `typed` as the user types it and the keypad inserts it, `text` as
// the passes see it once its minus sign is marked ("x-1" is "x$1", the binary minus "~").
// Passes run from level 1 to 4.
struct OperatorToken {
    std::u16string_view text;
    int level;
    Reader reader;
    Op op;
    std::u16string_view typed;
};

// In pass order; within a pass, the order tokens are tried at one position.
inline constexpr std::array<OperatorToken, 23> kOperatorTokens{{
    {u"!", 1, Reader::Left, Op::Factorial, u"!"},
    {u"ln", 1, Reader::Right, Op::Ln, u"ln"},
    {u"sin", 1, Reader::Right, Op::Sin, u"sin"},
    {u"cos", 1, Reader::Right, Op::Cos, u"cos"},
    {u"tan", 1, Reader::Right, Op::Tan, u"tan"},
    {u"ctg", 1, Reader::Right, Op::Ctg, u"ctg"},
    {u"log", 1, Reader::Right, Op::Log, u"log"},
    {u"abs", 1, Reader::Right, Op::Abs, u"abs"},
    {u"arcsin", 1, Reader::Right, Op::ArcSin, u"arcsin"},
    {u"arccos", 1, Reader::Right, Op::ArcCos, u"arccos"},
    {u"arctan", 1, Reader::Right, Op::ArcTan, u"arctan"},
    {u"arcctg", 1, Reader::Right, Op::ArcCtg, u"arcctg"},
    {u"arclog", 1, Reader::Right, Op::ArcLog, u"arclog"},
    {u"^", 2, Reader::Both, Op::Power, u"^"},
    {u"ex", 2, Reader::Right, Op::Exp, u"ex"},
    {u"x2", 2, Reader::Left, Op::Square, u"x2"},
    {u"x$1", 2, Reader::Left, Op::Reciprocal, u"x-1"},
    {u"x1/y", 2, Reader::Both, Op::RootY, u"x1/y"},
    {u"x1/2", 2, Reader::Left, Op::Sqrt, u"x1/2"},
    {u"*", 3, Reader::Both, Op::Multiply, u"*"},
    {u"/", 3, Reader::Both, Op::Divide, u"/"},
    {u"+", 4, Reader::Both, Op::Add, u"+"},
    {u"~", 4, Reader::Both, Op::Subtract, u"-"},
}};

// The name of an operation as typed, for the keys that insert it.
constexpr std::u16string_view TypedName(Op op) {
    for (const OperatorToken& token : kOperatorTokens) {
        if (token.op == op) return token.typed;
    }
    return {};
}

// Within a pass the first token that matches at a position wins, so a name that starts with
// another name of its pass must come before it ("sinh" before "sin"), or the shorter one would
// take it.
constexpr bool LongerNamesComeFirst() {
    for (std::size_t i = 0; i < kOperatorTokens.size(); ++i) {
        for (std::size_t j = i + 1; j < kOperatorTokens.size(); ++j) {
            const OperatorToken& earlier = kOperatorTokens[i];
            const OperatorToken& later = kOperatorTokens[j];
            if (earlier.level == later.level && later.text.size() > earlier.text.size() &&
                later.text.starts_with(earlier.text)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(LongerNamesComeFirst(), "a longer name must be tried before a name it starts with");

constexpr bool IsTrigonometric(Op op) {
    return (op >= Op::Sin && op <= Op::Ctg) || (op >= Op::ArcSin && op <= Op::ArcCtg);
}

// The operation on X (the left operand) and Y (the right one) as the engine computes it, the
// angle in `unit` for trigonometry. Throws EvaluationAborted with the message and the value the
// evaluation ends with.
double ApplyOperation(Op op, double x, double y, AngleUnit unit);

// True only where ApplyOperation certainly fails for these operands, told without the cost of its
// exception: a logarithm of zero or less, an even root or a fractional power of a negative number,
// an arcsine or arccosine beyond ±1, a division by zero. False says nothing (a tangent's pole, an
// overflow): ApplyOperation tells.
// Inline: the compiled form asks it at every step.
inline bool OutsideDomain(Op op, double x, double y) {
    // Where Power fails by its domain, as it tests it.
    const auto powerUndefined = [](double base, double exponent) {
        return (base < 0.0 && exponent != std::trunc(exponent)) || (base == 0.0 && exponent < 0.0);
    };
    switch (op) {
        case Op::Ln:
        case Op::Log:
            return y <= 0.0;
        // Beyond ±1, 1 - y² is negative (|y| > 1 rounds y² above 1): the square root fails.
        case Op::ArcSin:
        case Op::ArcCos:
            return std::fabs(y) > 1.0;
        case Op::Power:
            return powerUndefined(x, y);
        // Root: 1/y, then an odd root of a negative number is real, any other a power.
        case Op::RootY:
            if (y == 0.0) return true;
            if (x < 0.0 && std::fmod(y, 2.0) != 0.0 && y == std::trunc(y)) return false;
            return powerUndefined(x, 1.0 / y);
        case Op::Sqrt:
            return x < 0.0;
        case Op::Reciprocal:
            return x == 0.0;
        case Op::Divide:
            return y == 0.0;
        default:
            return false;
    }
}

namespace operations {

// The evaluation's end for a failure (a prefix function's reader adds "错误！" to its message).
[[noreturn]] void Fail(Failure failure, bool prefixReader = false);
[[noreturn]] void FailWithMessage(std::u16string_view message, std::u16string_view value);

}  // namespace operations

}  // namespace quorvane

#include "calculator/keypad.h"

namespace quorvane::calculator {

namespace {

using A = KeyAction;
// The function and power keys insert the engine's own names.
using F = FunctionKey;

// clang-format off
constexpr std::array<KeyRow, kKeyCount> kKeys{{
    {.index = 0, .caption = u".", .inserted = u".", .action = A::Digit, .row = 4, .column = 5, .accessibleName = u"小数点", .typed = u'.'},
    {.index = 1, .caption = u"6", .inserted = u"6", .action = A::Digit, .row = 2, .column = 6, .accessibleName = u"6", .typed = u'6', .digitValue = 6},
    {.index = 2, .caption = u"5", .inserted = u"5", .action = A::Digit, .row = 2, .column = 5, .accessibleName = u"5", .typed = u'5', .digitValue = 5},
    {.index = 3, .caption = u"4", .inserted = u"4", .action = A::Digit, .row = 2, .column = 4, .accessibleName = u"4", .typed = u'4', .digitValue = 4},
    {.index = 4, .caption = u"*", .inserted = u"*", .action = A::Operator, .op = u'*', .row = 2, .column = 7, .accessibleName = u"乘", .typed = u'*'},
    {.index = 5, .caption = u"-", .inserted = u"-", .action = A::Operator, .op = u'-', .row = 3, .column = 7, .accessibleName = u"减", .typed = u'-'},
    {.index = 6, .caption = u"cos", .inserted = TypedName(Op::Cos), .action = A::Function, .function = F::Cos, .row = 1, .column = 1, .accessibleName = u"余弦"},
    {.index = 7, .caption = u"tan", .inserted = TypedName(Op::Tan), .action = A::Function, .function = F::Tan, .row = 1, .column = 2, .accessibleName = u"正切"},
    {.index = 8, .caption = u"arccos", .inserted = TypedName(Op::ArcCos), .action = A::Function, .function = F::ArcCos, .row = 2, .column = 1, .accessibleName = u"反余弦"},
    {.index = 9, .caption = u"9", .inserted = u"9", .action = A::Digit, .row = 1, .column = 6, .accessibleName = u"9", .typed = u'9', .digitValue = 9},
    {.index = 10, .caption = u"8", .inserted = u"8", .action = A::Digit, .row = 1, .column = 5, .accessibleName = u"8", .typed = u'8', .digitValue = 8},
    {.index = 11, .caption = u"7", .inserted = u"7", .action = A::Digit, .row = 1, .column = 4, .accessibleName = u"7", .typed = u'7', .digitValue = 7},
    {.index = 12, .caption = u"/", .inserted = u"/", .action = A::Operator, .op = u'/', .row = 1, .column = 7, .accessibleName = u"除", .typed = u'/'},
    {.index = 13, .caption = u"+", .inserted = u"+", .action = A::Operator, .op = u'+', .row = 4, .column = 7, .accessibleName = u"加", .typed = u'+'},
    {.index = 14, .caption = u"sin", .inserted = TypedName(Op::Sin), .action = A::Function, .function = F::Sin, .row = 1, .column = 0, .accessibleName = u"正弦"},
    {.index = 15, .caption = u"ctg", .inserted = TypedName(Op::Ctg), .action = A::Function, .function = F::Ctg, .row = 1, .column = 3, .accessibleName = u"余切"},
    {.index = 16, .caption = u"arcsin", .inserted = TypedName(Op::ArcSin), .action = A::Function, .function = F::ArcSin, .row = 2, .column = 0, .accessibleName = u"反正弦"},
    {.index = 17, .caption = u"arctan", .inserted = TypedName(Op::ArcTan), .action = A::Function, .function = F::ArcTan, .row = 2, .column = 2, .accessibleName = u"反正切"},
    {.index = 18, .caption = u"3", .inserted = u"3", .action = A::Digit, .row = 3, .column = 6, .accessibleName = u"3", .typed = u'3', .digitValue = 3},
    {.index = 19, .caption = u"2", .inserted = u"2", .action = A::Digit, .row = 3, .column = 5, .accessibleName = u"2", .typed = u'2', .digitValue = 2},
    {.index = 20, .caption = u"1", .inserted = u"1", .action = A::Digit, .row = 3, .column = 4, .accessibleName = u"1", .typed = u'1', .digitValue = 1},
    {.index = 21, .caption = u"0", .inserted = u"0", .action = A::Digit, .row = 4, .column = 4, .accessibleName = u"0", .typed = u'0'},
    {.index = 22, .caption = u"x^1/2", .inserted = TypedName(Op::Sqrt), .action = A::Function, .function = F::SquareRoot, .row = 4, .column = 1, .accessibleName = u"平方根"},
    {.index = 23, .caption = u"x^2", .inserted = TypedName(Op::Square), .action = A::Function, .function = F::Square, .row = 4, .column = 0, .accessibleName = u"平方"},
    {.index = 24, .caption = u"!", .inserted = TypedName(Op::Factorial), .action = A::Function, .function = F::Factorial, .row = 5, .column = 0, .accessibleName = u"阶乘"},
    {.index = 25, .caption = u"e^x", .inserted = TypedName(Op::Exp), .action = A::Function, .function = F::Exp, .row = 3, .column = 2, .accessibleName = u"e 的幂"},
    {.index = 26, .caption = u"arcctg", .inserted = TypedName(Op::ArcCtg), .action = A::Function, .function = F::ArcCtg, .row = 2, .column = 3, .accessibleName = u"反余切"},
    {.index = 27, .caption = u"ln", .inserted = TypedName(Op::Ln), .action = A::Function, .function = F::Ln, .row = 3, .column = 0, .accessibleName = u"自然对数"},
    {.index = 28, .caption = u"10^x", .inserted = TypedName(Op::ArcLog), .action = A::Function, .function = F::TenToThe, .row = 3, .column = 3, .accessibleName = u"10 的幂"},
    {.index = 29, .caption = u"log", .inserted = TypedName(Op::Log), .action = A::Function, .function = F::Log, .row = 3, .column = 1, .accessibleName = u"常用对数"},
    {.index = 30, .caption = u"x^-1", .inserted = TypedName(Op::Reciprocal), .action = A::Function, .function = F::Reciprocal, .row = 4, .column = 2, .accessibleName = u"倒数"},
    {.index = 31, .caption = u"A", .inserted = u"A", .action = A::Digit, .row = 5, .column = 2, .accessibleName = u"十六进制 A", .typed = u'A', .digitValue = 10, .inExpressionMode = false},
    {.index = 32, .caption = u"B", .inserted = u"B", .action = A::Digit, .row = 5, .column = 3, .accessibleName = u"十六进制 B", .typed = u'B', .digitValue = 11, .inExpressionMode = false},
    {.index = 33, .caption = u"C", .inserted = u"C", .action = A::Digit, .row = 5, .column = 4, .accessibleName = u"十六进制 C", .typed = u'C', .digitValue = 12, .inExpressionMode = false},
    {.index = 34, .caption = u"D", .inserted = u"D", .action = A::Digit, .row = 5, .column = 5, .accessibleName = u"十六进制 D", .typed = u'D', .digitValue = 13, .inExpressionMode = false},
    {.index = 35, .caption = u"E", .inserted = u"E", .action = A::Digit, .row = 5, .column = 6, .accessibleName = u"十六进制 E", .typed = u'E', .digitValue = 14, .inExpressionMode = false},
    {.index = 36, .caption = u"F", .inserted = u"F", .action = A::Digit, .row = 5, .column = 7, .accessibleName = u"十六进制 F", .typed = u'F', .digitValue = 15, .inExpressionMode = false},
    {.index = 37, .caption = u"MC", .action = A::MemoryClear, .row = 0, .column = 0, .accessibleName = u"清除存储"},
    {.index = 38, .caption = u"MR", .action = A::MemoryRecall, .row = 0, .column = 1, .accessibleName = u"读取存储"},
    {.index = 39, .caption = u"MS", .action = A::MemoryStore, .row = 0, .column = 2, .accessibleName = u"存入存储"},
    {.index = 40, .caption = u"M+", .action = A::MemoryAdd, .row = 0, .column = 3, .accessibleName = u"累加到存储"},
    {.index = 41, .caption = u"C", .action = A::Clear, .row = 0, .column = 6, .accessibleName = u"清除"},
    {.index = 42, .caption = u")", .inserted = u")", .action = A::Bracket, .row = 0, .column = 5, .accessibleName = u"右括号", .inNormalMode = false},
    {.index = 43, .caption = u"(", .inserted = u"(", .action = A::Bracket, .row = 0, .column = 4, .accessibleName = u"左括号", .inNormalMode = false},
    {.index = 44, .caption = u"x^y", .inserted = TypedName(Op::Power), .action = A::Operator, .op = u'^', .row = 4, .column = 3, .accessibleName = u"乘方"},
    {.index = 45, .caption = u"abs", .inserted = TypedName(Op::Abs), .action = A::Function, .function = F::Abs, .row = 5, .column = 1, .accessibleName = u"绝对值"},
    {.index = 46, .caption = u"л", .inserted = kPiText, .action = A::Pi, .row = 0, .column = 7, .accessibleName = u"圆周率", .typed = u'P'},
}};
// clang-format on

}  // namespace

const std::array<KeyRow, kKeyCount>& Keypad() {
    return kKeys;
}

const KeyRow& Key(int index) {
    return kKeys.at(static_cast<std::size_t>(index));
}

bool KeyEnabled(const KeyRow& key, KeypadState state) {
    if (state.mode == Mode::Expression) return key.inExpressionMode;
    return key.inNormalMode && key.digitValue < static_cast<int>(state.base);
}

std::optional<int> KeyForTypedCharacter(char16_t c) {
    // Hexadecimal digits may be typed in either case; they enter as capitals.
    if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
    for (const KeyRow& key : kKeys) {
        if (key.typed == c) return key.index;
    }
    return std::nullopt;
}

}  // namespace quorvane::calculator

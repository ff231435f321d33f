#include "calculator/keypad.h"

namespace quorvane::calculator {

namespace {

using A = KeyAction;
using F = FunctionKey;

// index, caption, inserted, normal-mode action, operator, function, row, column, spoken name
constexpr std::array<KeyRow, kKeyCount> kKeys{{
    {0, u".", u".", A::Digit, 0, F::Sin, 4, 5, u"小数点"},
    {1, u"6", u"6", A::Digit, 0, F::Sin, 2, 6, u"6"},
    {2, u"5", u"5", A::Digit, 0, F::Sin, 2, 5, u"5"},
    {3, u"4", u"4", A::Digit, 0, F::Sin, 2, 4, u"4"},
    {4, u"*", u"*", A::Operator, u'*', F::Sin, 2, 7, u"乘"},
    {5, u"-", u"-", A::Operator, u'-', F::Sin, 3, 7, u"减"},
    {6, u"cos", u"cos", A::Function, 0, F::Cos, 1, 1, u"余弦"},
    {7, u"tan", u"tan", A::Function, 0, F::Tan, 1, 2, u"正切"},
    {8, u"arccos", u"arccos", A::Function, 0, F::ArcCos, 2, 1, u"反余弦"},
    {9, u"9", u"9", A::Digit, 0, F::Sin, 1, 6, u"9"},
    {10, u"8", u"8", A::Digit, 0, F::Sin, 1, 5, u"8"},
    {11, u"7", u"7", A::Digit, 0, F::Sin, 1, 4, u"7"},
    {12, u"/", u"/", A::Operator, u'/', F::Sin, 1, 7, u"除"},
    {13, u"+", u"+", A::Operator, u'+', F::Sin, 4, 7, u"加"},
    {14, u"sin", u"sin", A::Function, 0, F::Sin, 1, 0, u"正弦"},
    {15, u"ctg", u"ctg", A::Function, 0, F::Ctg, 1, 3, u"余切"},
    {16, u"arcsin", u"arcsin", A::Function, 0, F::ArcSin, 2, 0, u"反正弦"},
    {17, u"arctan", u"arctan", A::Function, 0, F::ArcTan, 2, 2, u"反正切"},
    {18, u"3", u"3", A::Digit, 0, F::Sin, 3, 6, u"3"},
    {19, u"2", u"2", A::Digit, 0, F::Sin, 3, 5, u"2"},
    {20, u"1", u"1", A::Digit, 0, F::Sin, 3, 4, u"1"},
    {21, u"0", u"0", A::Digit, 0, F::Sin, 4, 4, u"0"},
    {22, u"x^1/2", u"x1/2", A::Function, 0, F::SquareRoot, 4, 1, u"平方根"},
    {23, u"x^2", u"x2", A::Function, 0, F::Square, 4, 0, u"平方"},
    {24, u"!", u"!", A::Function, 0, F::Factorial, 5, 0, u"阶乘"},
    {25, u"e^x", u"ex", A::Function, 0, F::Exp, 3, 2, u"e 的幂"},
    {26, u"arcctg", u"arcctg", A::Function, 0, F::ArcCtg, 2, 3, u"反余切"},
    {27, u"ln", u"ln", A::Function, 0, F::Ln, 3, 0, u"自然对数"},
    {28, u"10^x", u"arclog", A::Function, 0, F::TenToThe, 3, 3, u"10 的幂"},
    {29, u"log", u"log", A::Function, 0, F::Log, 3, 1, u"常用对数"},
    {30, u"x^-1", u"x-1", A::Function, 0, F::Reciprocal, 4, 2, u"倒数"},
    {31, u"A", u"A", A::Digit, 0, F::Sin, 5, 2, u"十六进制 A"},
    {32, u"B", u"B", A::Digit, 0, F::Sin, 5, 3, u"十六进制 B"},
    {33, u"C", u"C", A::Digit, 0, F::Sin, 5, 4, u"十六进制 C"},
    {34, u"D", u"D", A::Digit, 0, F::Sin, 5, 5, u"十六进制 D"},
    {35, u"E", u"E", A::Digit, 0, F::Sin, 5, 6, u"十六进制 E"},
    {36, u"F", u"F", A::Digit, 0, F::Sin, 5, 7, u"十六进制 F"},
    {37, u"MC", u"", A::MemoryClear, 0, F::Sin, 0, 0, u"清除存储"},
    {38, u"MR", u"", A::MemoryRecall, 0, F::Sin, 0, 1, u"读取存储"},
    {39, u"MS", u"", A::MemoryStore, 0, F::Sin, 0, 2, u"存入存储"},
    {40, u"M+", u"", A::MemoryAdd, 0, F::Sin, 0, 3, u"累加到存储"},
    {41, u"C", u"", A::Clear, 0, F::Sin, 0, 6, u"清除"},
    {42, u")", u")", A::Bracket, 0, F::Sin, 0, 5, u"右括号"},
    {43, u"(", u"(", A::Bracket, 0, F::Sin, 0, 4, u"左括号"},
    {44, u"x^y", u"^", A::Operator, u'^', F::Sin, 4, 3, u"乘方"},
    {45, u"abs", u"abs", A::Function, 0, F::Abs, 5, 1, u"绝对值"},
    {46, u"л", kPiText, A::Pi, 0, F::Sin, 0, 7, u"圆周率"},
}};

bool Between(int index, int first, int last) {
    return index >= first && index <= last;
}

}  // namespace

const std::array<KeyRow, kKeyCount>& Keypad() {
    return kKeys;
}

const KeyRow& Key(int index) {
    return kKeys.at(static_cast<std::size_t>(index));
}

bool KeyEnabled(int index, Mode mode, Base base) {
    const bool normal = mode == Mode::Normal;
    if (Between(index, 31, 36)) return normal && base == Base::Hexadecimal;  // "A" to "F"
    if (index == 9 || index == 10) {                                         // "9", "8"
        return !normal || base == Base::Decimal || base == Base::Hexadecimal;
    }
    if (index == 19 || index == 18 || index == 3 || index == 2 || index == 1 || index == 11) {
        return !normal || base != Base::Binary;  // "2" to "7"
    }
    if (index == 42 || index == 43) return !normal;  // "(", ")"
    return true;
}

std::optional<int> KeyForTypedCharacter(char16_t c) {
    switch (c) {
        case u'.':
            return 0;
        case u'/':
            return 12;
        case u'*':
            return 4;
        case u'-':
            return 5;
        case u'+':
            return 13;
        case u'P':
            return kPiKey;
        default:
            break;
    }
    for (const KeyRow& key : kKeys) {
        const bool digit = key.action == KeyAction::Digit && key.caption.size() == 1;
        if (digit && key.caption[0] == c) return key.index;
    }
    return std::nullopt;
}

}  // namespace quorvane::calculator

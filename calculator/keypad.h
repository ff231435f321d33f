#pragma once

// The keypad as data: each key's index in HLBPanel1, caption, the text it inserts in expression
// mode, what it does in normal mode, its place on the pad and its name for screen readers; and
// which keys are enabled in which mode and base.

#include <array>
#include <optional>
#include <string_view>

#include "calculator/arithmetic.h"
#include "engine/operations.h"

namespace quorvane::calculator {

enum class KeyAction {
    Digit,
    Operator,
    Function,
    Pi,
    Bracket,
    Clear,
    MemoryClear,
    MemoryRecall,
    MemoryStore,
    MemoryAdd,
};

struct KeyRow {
    int index = 0;  // in HLBPanel1
    std::u16string_view caption;
    std::u16string_view inserted = {};    // expression mode
    KeyAction action = KeyAction::Digit;  // normal mode
    char16_t op = 0;                      // operator keys: the pending operator
    std::optional<FunctionKey> function = std::nullopt;
    int row = 0;  // the place on the pad
    int column = 0;
    std::u16string_view accessibleName = {};
    char16_t typed = 0;  // the character that clicks the key when typed in normal mode
    // Normal mode enables a digit only in the bases it belongs to: those larger than its value.
    int digitValue = 0;
    bool inExpressionMode = true;
    bool inNormalMode = true;
};

// What the keypad shows and enables: the mode and the base.
struct KeypadState {
    Mode mode = Mode::Expression;
    Base base = Base::Decimal;
};

inline constexpr int kKeyCount = 47;
inline constexpr int kClearKey = 41;
inline constexpr int kPiKey = 46;

const std::array<KeyRow, kKeyCount>& Keypad();
// The key with that index (every index 0 to 46 is one).
const KeyRow& Key(int index);
bool KeyEnabled(const KeyRow& key, KeypadState state);

// The key a character typed in normal mode clicks, if any ("=" is not a key of the pad).
std::optional<int> KeyForTypedCharacter(char16_t c);

// Where the "=" key sits on the pad.
inline constexpr int kResultRow = 4;
inline constexpr int kResultColumn = 6;
inline constexpr int kPadRows = 6;
inline constexpr int kPadColumns = 8;

}  // namespace quorvane::calculator

// The normal-mode rules without the window: what each key leaves in the entry and the registers.
#include "calculator/arithmetic.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "calculator/keypad.h"
#include "engine/compiled.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane::calculator {
namespace {

class NormalMode : public ::testing::Test {
  protected:
    // Keys separated by blanks: digits and "." are typed onto the entry ("replacing a marked
    // result"), "+ - * / ^" are operator keys, "=" the equals key, "sin", "x2", "abs", ... the
    // function keys named as the evaluator reads them.
    void Press(const std::string& keys) {
        std::size_t start = 0;
        while (start < keys.size()) {
            std::size_t end = keys.find(' ', start);
            if (end == std::string::npos) end = keys.size();
            Key(keys.substr(start, end - start));
            start = end + 1;
        }
    }
    std::string Entry() const { return ToUtf8(entry); }

    testing::RecordingSink sink;
    bool degrees = true;
    Evaluator evaluator{sink, [this] { return degrees ? AngleUnit::Degrees : AngleUnit::Radians; }};
    CalculatorRegisters registers;
    Arithmetic arithmetic{evaluator, registers, sink};
    std::u16string entry = u"0,";

  private:
    void Key(const std::string& key) {
        if (key == "=") {
            arithmetic.Equals(entry, Mode::Normal, Base::Decimal);
        } else if (key.size() == 1 && std::string("+-*/^").find(key) != std::string::npos) {
            arithmetic.OperatorKey(entry, Base::Decimal, static_cast<char16_t>(key[0]));
        } else if (const KeyRow* function = FunctionKeyNamed(FromUtf8(key))) {
            arithmetic.ApplyFunction(entry, Base::Decimal, *function->function, function->inserted);
        } else {
            if (HasResultMark(entry)) entry.clear();
            entry += FromUtf8(key);
        }
    }
    static const KeyRow* FunctionKeyNamed(std::u16string_view name) {
        for (const KeyRow& row : Keypad()) {
            if (row.function && row.inserted == name) return &row;
        }
        return nullptr;
    }
};

TEST_F(NormalMode, EqualsCompletesAndThenRepeatsTheOperation) {
    Press("7 - 2 =");
    EXPECT_EQ(Entry(), "5,");
    Press("=");
    EXPECT_EQ(Entry(), "3,");
    EXPECT_EQ(registers.PendingOperator, u"-");
    EXPECT_FALSE(registers.OperatorPending);
}

TEST_F(NormalMode, AnOperatorKeyAfterANumberCompletesThePendingOperation) {
    const struct {
        const char* keys;
        const char* shown;
    } rows[] = {
        {"2 + 3 +", "5,"},         {"2 + 3 + 4 =", "9,"}, {"2 * 3 - 1 =", "5,"},
        {"2 + 3 * 4 =", "20,"},     // left to right, as a pocket calculator does
        {"9 - 4 x2 + 1 =", "-6,"},  // a function of the right operand is that operand
        {"2 + * 5 =", "10,"},       // a second operator only replaces the first
        {"5 + 3 = = =", "14,"},    {"2 ^ 10 =", "1024,"},
    };
    for (const auto& row : rows) {
        entry = u"0,";
        registers = {};
        Press(row.keys);
        EXPECT_EQ(Entry(), row.shown) << row.keys;
    }
    // A failed operation stops there: no operator waits on "NULL".
    entry = u"0,";
    registers = {};
    Press("1 / 0 +");
    EXPECT_EQ(Entry(), "NULL,");
    EXPECT_FALSE(registers.OperatorPending);
}

// The other windows evaluate on the same evaluator, the statistics sums and the command line
// through the compiled form: the repeat's operands are the calculator's own.
TEST_F(NormalMode, TheRepeatKeepsItsOperandsWhateverElseTheEvaluatorComputes) {
    Press("5 + 3 =");
    EXPECT_EQ(Entry(), "8,");
    EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(u"100-(-1)")), "101");
    const std::optional<CompiledExpression> program = Compile(u"A*2-9");
    ASSERT_TRUE(program);
    EXPECT_EQ(ToUtf8(program->EvaluateText(-4, evaluator).text), "-17");
    Press("=");
    EXPECT_EQ(Entry(), "11,");
    EXPECT_EQ(registers.Operation.OperandY, 3.0);
}

TEST_F(NormalMode, TwosComplementResultsGoOnInTheirBase) {
    for (Base base : {Base::Hexadecimal, Base::Octal}) {
        entry = u"0";
        arithmetic.OperatorKey(entry, base, u'-');
        entry = u"1";
        arithmetic.Equals(entry, Mode::Normal, base);
        EXPECT_EQ(Entry(), base == Base::Hexadecimal ? "FFFFFFFF," : "37777777777,");
        arithmetic.OperatorKey(entry, base, u'+');
        entry = u"1";
        arithmetic.Equals(entry, Mode::Normal, base);
        EXPECT_EQ(Entry(), "0,");
        entry = u"FFFFFFFE,";
        arithmetic.ConvertBase(entry, Base::Hexadecimal, Base::Decimal);
        EXPECT_EQ(Entry(), "-2,");
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(NormalMode, MemoryReadsAndWritesTheEntryInItsBase) {
    entry = u"FF";
    ASSERT_TRUE(arithmetic.MemoryStore(entry, Mode::Normal, Base::Hexadecimal));
    EXPECT_EQ(registers.MemoryValue, 255.0);
    entry = u"10,";
    ASSERT_TRUE(arithmetic.MemoryAdd(entry, Mode::Normal, Base::Hexadecimal));
    EXPECT_EQ(registers.MemoryValue, 271.0);
    EXPECT_EQ(ToUtf8(arithmetic.MemoryText(Base::Hexadecimal)), "10F");
    entry = u"12";
    EXPECT_FALSE(arithmetic.MemoryStore(entry, Mode::Normal, Base::Binary));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"数据错误！"});
    EXPECT_EQ(registers.MemoryValue, 271.0);
}

TEST_F(NormalMode, AFunctionKeyWhileAnOperatorIsPendingKeepsTheLeftOperand) {
    Press("2 + 30 sin");
    EXPECT_EQ(Entry(), "0.5,");
    EXPECT_EQ(registers.Operation.OperandX, 2.0);
    Press("=");
    EXPECT_EQ(Entry(), "2.5,");
    Press("=");  // the right operand of the repeat is the function's value
    EXPECT_EQ(Entry(), "3,");
}

TEST_F(NormalMode, FunctionsComputedWithoutTheEvaluatorReportTheirFailure) {
    Press("4 - 0 x-1");
    EXPECT_EQ(sink.messages, std::vector<std::string>{"除数为零"});
    Press("8 x1/2 =");
    EXPECT_EQ(Entry().substr(0, 8), "1.171572");  // 4 - √8
}

TEST_F(NormalMode, MemoryReadsTheNumberBeforeTheMarkAndRefusesOverflow) {
    Press("3 * 4 =");
    ASSERT_TRUE(arithmetic.MemoryStore(entry, Mode::Normal));
    EXPECT_EQ(registers.MemoryValue, 12.0);
    ASSERT_TRUE(arithmetic.MemoryAdd(entry, Mode::Normal));
    EXPECT_EQ(arithmetic.MemoryText(), u"24");

    registers.MemoryValue = std::numeric_limits<double>::max();
    entry = FormatDouble(std::numeric_limits<double>::max());
    EXPECT_FALSE(arithmetic.MemoryAdd(entry, Mode::Normal));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"溢出"});
    EXPECT_EQ(registers.MemoryValue, std::numeric_limits<double>::max());
}

TEST_F(NormalMode, LeavingTheModeForgetsThePendingOperation) {
    Press("5 +");
    arithmetic.ForgetPendingOperation();
    EXPECT_TRUE(registers.PendingOperator.empty());
    EXPECT_FALSE(registers.OperatorPending);
    Press("3");
    arithmetic.Equals(entry, Mode::Normal, Base::Decimal);
    EXPECT_EQ(Entry(), "3,");
}

TEST(KeypadTable, EnablingFollowsTheDigitValueAndTheModeColumns) {
    auto enabled = [](char16_t caption, KeypadState state) {
        for (const KeyRow& row : Keypad()) {
            if (row.action != KeyAction::Clear && row.caption.size() == 1 &&
                row.caption[0] == caption)
                return KeyEnabled(row, state);
        }
        ADD_FAILURE() << "no key " << static_cast<int>(caption);
        return false;
    };
    const KeypadState expression{Mode::Expression, Base::Decimal};
    EXPECT_TRUE(enabled(u'9', expression));
    EXPECT_FALSE(enabled(u'A', expression));
    EXPECT_TRUE(enabled(u'(', expression));
    EXPECT_TRUE(enabled(u'1', {Mode::Normal, Base::Binary}));
    EXPECT_FALSE(enabled(u'2', {Mode::Normal, Base::Binary}));
    EXPECT_TRUE(enabled(u'7', {Mode::Normal, Base::Octal}));
    EXPECT_FALSE(enabled(u'8', {Mode::Normal, Base::Octal}));
    EXPECT_TRUE(enabled(u'F', {Mode::Normal, Base::Hexadecimal}));
    EXPECT_FALSE(enabled(u'(', {Mode::Normal, Base::Decimal}));
    EXPECT_EQ(KeyForTypedCharacter(u'f'), KeyForTypedCharacter(u'F'));
    EXPECT_FALSE(KeyForTypedCharacter(u'g').has_value());
    EXPECT_FALSE(KeyForTypedCharacter(u'=').has_value());
}

}  // namespace
}  // namespace quorvane::calculator

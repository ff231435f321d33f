#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include "calculator/hintstrip.h"
#include "controls/captionbuttons.h"

#include "platform/translations.h"
#include "tests/calculator/calculatorwindow_fixture.h"
#include "tests/support/accessibility.h"
#include "tests/support/usermessages.h"

namespace quorvane::testing {
namespace {

using calculator::Base;
using calculator::Mode;

// Keys pressed in normal mode (after "@btncommon") and what the entry shows after each group.
struct Step {
    const char* keys;
    const char* entry;
};
struct Scenario {
    const char* name;
    std::vector<Step> steps;
    QStringList messages;
};

// A failing row prints as its steps: RepeatsTheLastOperation: "5 + 3 =" -> "8,", "=" -> "11,".
void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name << ':';
    const char* separator = " ";
    for (const Step& step : scenario.steps) {
        *os << separator << '"' << step.keys << "\" -> \"" << step.entry << '"';
        separator = ", ";
    }
    if (!scenario.messages.isEmpty())
        *os << "; messages " << scenario.messages.join(QStringLiteral(" | ")).toStdString();
}

class NormalModeSteps : public CalculatorWindowTest,
                        public ::testing::WithParamInterface<Scenario> {};

TEST_P(NormalModeSteps, EntryAfterEachStep) {
    Press(QStringLiteral("@btncommon"));
    for (const Step& step : GetParam().steps) {
        Press(QString::fromUtf8(step.keys));
        EXPECT_EQ(Entry(), QString::fromUtf8(step.entry)) << "after " << step.keys;
    }
    EXPECT_EQ(TakeMessages(), GetParam().messages);
}

const Scenario kNormalMode[] = {
    {"RepeatsTheLastOperation", {{"5 + 3 =", "8,"}, {"=", "11,"}, {"=", "14,"}}, {}},
    {"Power", {{"2 x^y 1 0 =", "1024,"}}, {}},
    {"AChainPerformsEachPendingOperation", {{"2 + 3 +", "5,"}, {"4 =", "9,"}}, {}},
    {"HexadecimalMinusOneGoesOn",
     {{"@btn16 0 - 1 =", "FFFFFFFF,"}, {"+ 1 =", "0,"}, {"0 - 2 = @btn10", "-2,"}},
     {}},
    {"MemoryInHexadecimal", {{"@btn16 F F MS", "FF,"}, {"clr 1 0 M+ MR", "10F,"}}, {}},
    {"DigitReplacesAShownResult", {{"5 + 3 =", "8,"}, {"5", "5"}}, {}},
    {"ClearGivesMarkedZero", {{"4 2 clr", "0,"}, {"7", "7"}}, {}},
    {"ClearKeepsThePendingOperation", {{"5 + 3 =", "8,"}, {"clr 7 =", "12,"}}, {}},
    {"FreshStartJoinsZeroAndTheEntry", {{"5 =", "5,"}}, {}},
    {"Log", {{"1 0 0 0 log", "3,"}}, {}},
    {"SquareRootSwitchesToDecimal", {{"@btn16 9 x^1/2", "3,"}}, {}},
    {"Factorial", {{"5 !", "120,"}}, {}},
    {"Abs", {{"4 abs", "4"}}, {}},
    {"ReciprocalOfZero", {{"0 x^-1", "0"}}, {"除数为零"}},
    {"SineOfRadians", {{"0 sin", "0,"}}, {}},
    {"Hexadecimal", {{"@btn16 F F + 1 =", "100,"}}, {}},
    {"OctalFractionIsDropped", {{"@btn8 7 . 5 =", "7,"}}, {}},
    // A negative binary result is shown in decimal and goes on from there.
    {"BinaryNegativeGoesOn",
     {{"@btn2 1 0 - 1 0 1 =", "-3,"}, {"=", "-8,"}, {"+ 1 1 1 1 =", "0111,"}, {"@btn10", "7,"}},
     {}},
    {"BasesRoundTrip", {{"2 5 5 @btn16", "FF,"}, {"@btn2", "011111111,"}, {"@btn10", "255,"}}, {}},
    {"SameBaseConvertsNothing", {{"2 5 5 @btn10", "255"}}, {}},
    {"MemoryStoreAndRecall", {{"1 2 MS", "12,"}, {"clr MR", "12,"}, {"MC MR", "0,"}}, {}},
    {"MemoryAddsToStored", {{"5 MS 7 M+ MR", "12,"}}, {}},
    {"PiReplacesAShownResult", {{"5 + 3 = л", "3.14159265358979"}}, {}},
    {"BracketsDoNothing", {{"( 5 )", "5"}}, {}},
    // A function key while an operator is pending applies to the right operand only.
    {"FunctionOfTheRightOperand", {{"@btnJD 2 + 3 0 sin", "0.5,"}, {"=", "2.5,"}}, {}},
    {"FunctionOfTheRightOperandThenADigit", {{"2 * 9 x^1/2", "3,"}, {"4 =", "8,"}}, {}},
    {"AbsOfTheRightOperand", {{"1 0 - 4 abs =", "6,"}}, {}},
    {"FunctionAfterEqualsTakesTheResult", {{"2 + 2 = x^2", "16,"}, {"=", "18,"}}, {}},
};
INSTANTIATE_TEST_SUITE_P(CalculatorWindow, NormalModeSteps, ::testing::ValuesIn(kNormalMode),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CalculatorWindowTest, StartsInExpressionModeDecimalRadians) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane-计算器"));
    EXPECT_EQ(Label(1), QStringLiteral("  表达式"));
    EXPECT_EQ(Label(2), QStringLiteral("  十进制"));
    EXPECT_EQ(Label(3), QStringLiteral("   弧度"));
    EXPECT_EQ(Label(5), QString());
    EXPECT_TRUE(Checked("btnBDS") && Checked("btn10") && Checked("btnHD"));
    EXPECT_FALSE(Checked("btncommon") || Checked("btnJD"));
    for (const char* tool : {"btn10", "btn8", "btn2", "btn16", "btnundo", "btnredo"}) {
        EXPECT_FALSE(ToolEnabled(tool)) << tool;
    }
    EXPECT_TRUE(window->entry()->hasFocus());
    EXPECT_EQ(window->entry()->toolTip(), QStringLiteral("注意在表达式计算状态下不可省略任何乘号"));
}

TEST_F(CalculatorWindowTest, ExpressionModeEvaluatesWithEqualsAndEnter) {
    Press(QStringLiteral("2 x^-1 + 1 ="));
    EXPECT_EQ(Entry(), QStringLiteral("1.5"));
    window->entry()->setText(QString());
    Type(QStringLiteral("1+2*3"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(Entry(), QStringLiteral("7"));
    Press(QStringLiteral("clr"));
    EXPECT_EQ(Entry(), QString());
    Type(QStringLiteral("1/0"));
    QTest::keyClick(window->entry(), Qt::Key_Enter);
    // A failure keeps the expression; the strip shows the result and why.
    EXPECT_EQ(Entry(), QStringLiteral("1/0"));
    EXPECT_EQ(window->hints()->text(), QStringLiteral("NULL：除数为零"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("除数为零")});
}

TEST_F(CalculatorWindowTest, AFailedExpressionStaysSelectedSoTheNextKeyReplacesIt) {
    Type(QStringLiteral("5*"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("表达式错误！")});
    EXPECT_EQ(Entry(), QStringLiteral("5*"));
    EXPECT_EQ(window->entry()->textCursor().selectedText(), QStringLiteral("5*"));
    EXPECT_EQ(window->hints()->text(), QStringLiteral("NULL：表达式错误！"));
    Type(QStringLiteral("7"));
    EXPECT_EQ(Entry(), QStringLiteral("7"));
    EXPECT_EQ(window->hints()->text(), QString());  // the strip spoke of the failed result
    // The one-step undo gives the expression back, not "NULL".
    QTest::keyClick(window->entry(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Entry(), QStringLiteral("5*"));
    // Corrected at its end, it evaluates.
    window->entry()->setFocus();
    QTest::keyClick(window->entry(), Qt::Key_End);
    Type(QStringLiteral("3"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(Entry(), QStringLiteral("15"));
    // An unpaired bracket gives no result: the strip names it, then says why.
    window->entry()->setText(QStringLiteral("(1+2"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(Entry(), QStringLiteral("(1+2"));
    EXPECT_EQ(window->hints()->text(), QStringLiteral("无结果：表达式错误，括号必须成对出现！"));
    TakeMessages();
}

// Whether the engine's result is "NULL" or empty, a failed "=" reads the same: the expression
// stays, selected, and the strip has the result shown and its message.
TEST_F(CalculatorWindowTest, EveryFailedEqualsKeepsTheExpressionAndExplainsIt) {
    struct Failure {
        const char* angle;
        const char* typed;
        const char* strip;
        const char* message;
    };
    const Failure failures[] = {
        {"btnHD", "1/0", "NULL：除数为零", "除数为零"},
        {"btnHD", "5*", "NULL：表达式错误！", "表达式错误！"},
        {"btnJD", "tan90", "无结果：tan90 无穷大或不存在！", "tan90 无穷大或不存在！"},
        {"btnJD", "ctg180", "无结果：ctg180 无穷大或不存在！", "ctg180 无穷大或不存在！"},
        {"btnHD", "(1+2", "无结果：表达式错误，括号必须成对出现！",
         "表达式错误，括号必须成对出现！"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.typed);
        Press(QStringLiteral("@") + QLatin1String(failure.angle));
        window->entry()->setText(QString::fromUtf8(failure.typed));
        QTest::keyClick(window->entry(), Qt::Key_Return);
        EXPECT_EQ(Entry(), QString::fromUtf8(failure.typed));
        EXPECT_EQ(window->entry()->textCursor().selectedText(), QString::fromUtf8(failure.typed));
        EXPECT_EQ(window->hints()->text(), QString::fromUtf8(failure.strip));
        EXPECT_EQ(TakeMessages(), QStringList{QString::fromUtf8(failure.message)});
    }
}

TEST_F(CalculatorWindowTest, TypingEqualsEvaluates) {
    Type(QStringLiteral("2*3="));
    EXPECT_EQ(Entry(), QStringLiteral("6"));
    // A Chinese input method types the full-width forms.
    const auto typeFullWidth = [this](const QString& text) {
        window->entry()->setText(QString());
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, window->entry(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    };
    typeFullWidth(QStringLiteral("１＋２＝"));
    EXPECT_EQ(Entry(), QStringLiteral("3"));
    typeFullWidth(QStringLiteral("５！＝"));
    EXPECT_EQ(Entry(), QStringLiteral("120"));
    // An input method commits its text instead of typing keys.
    window->entry()->setText(QString());
    for (const QChar c : QStringLiteral("１＋２＝")) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(window->entry(), &commit);
    }
    EXPECT_EQ(Entry(), QStringLiteral("3"));
}

// Text joined to a result is evaluated as it always was, and the strip under the entry says so,
// with a button that puts the missing "*" in and evaluates again.
TEST_F(CalculatorWindowTest, TheStripOffersTheMissingMultiplication) {
    calculator::HintStrip* strip = window->hints();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(), QString());
    Type(QStringLiteral("2(3+4)"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(Entry(), QStringLiteral("27"));
    EXPECT_EQ(strip->text(), QStringLiteral("此处没有乘号：按文本拼接计算"));
    ASSERT_TRUE(strip->button()->isVisible());
    EXPECT_EQ(strip->button()->text(), QStringLiteral("插入乘号"));
    EXPECT_EQ(strip->button()->accessibleName(), QStringLiteral("插入乘号"));
    QTest::mouseClick(strip->button(), Qt::LeftButton);
    EXPECT_EQ(Entry(), QStringLiteral("14"));
    EXPECT_EQ(strip->text(), QString());
    EXPECT_FALSE(strip->button()->isVisible());
    // Every place at once; typing takes a hint away.
    window->entry()->setText(QString());
    Type(QStringLiteral("2(3)(4)="));
    EXPECT_EQ(Entry(), QStringLiteral("234"));
    Type(QStringLiteral("+"));
    EXPECT_EQ(strip->text(), QString());
    window->entry()->setText(QStringLiteral("2(3)(4)"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    QTest::mouseClick(strip->button(), Qt::LeftButton);
    EXPECT_EQ(Entry(), QStringLiteral("24"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(CalculatorWindowTest, KeysInsertAtTheCursor) {
    Type(QStringLiteral("12"));
    QTest::keyClick(window->entry(), Qt::Key_Home);
    Press(QStringLiteral("sin л"));
    EXPECT_EQ(Entry(), QStringLiteral("sin3.1415926535897912"));
    EXPECT_TRUE(window->entry()->hasFocus());
}

// Each angle tool sets the application's unit, which Label3 shows, the evaluator and the other
// tools read and one checked tool marks; a tool clicked again stays checked.
TEST_F(CalculatorWindowTest, AngleUnitAnswersTheEvaluator) {
    struct AngleStep {
        const char* tool;
        AngleUnit unit;
        const char* caption;
        const char* expression;
        const char* result;
    };
    const AngleStep steps[] = {
        {"btnJD", AngleUnit::Degrees, "   角度", "sin30", "0.5"},
        {"btnTD", AngleUnit::Gradians, "   梯度", "sin50", "0.707106781186548"},
        {"btnTD", AngleUnit::Gradians, "   梯度", "arcsin1", "100"},
        {"btnHD", AngleUnit::Radians, "   弧度", "sin30", "-0.988031624092862"},
        {"btnJD", AngleUnit::Degrees, "   角度", "cos90", "0"},
    };
    for (const AngleStep& step : steps) {
        SCOPED_TRACE(step.tool);
        Press(QStringLiteral("@") + QLatin1String(step.tool));
        EXPECT_EQ(angleUnit, step.unit);
        EXPECT_EQ(session.AngleQuestion()(), step.unit);  // what the plotter asks
        EXPECT_EQ(Label(3), QString::fromUtf8(step.caption));
        for (const char* angle : {"btnJD", "btnHD", "btnTD"})
            EXPECT_EQ(Checked(angle), std::string_view(angle) == step.tool) << angle;
        window->entry()->setText(QString::fromLatin1(step.expression));
        Press(QStringLiteral("="));
        EXPECT_EQ(Entry(), QString::fromLatin1(step.result));
    }
}

// Which keys are on in each mode and base.
TEST_F(CalculatorWindowTest, KeyEnablingFollowsModeAndBase) {
    struct Row {
        const char* tools;
        bool hex, eightNine, twoToSeven, brackets;
    };
    const Row rows[] = {
        {"", false, true, true, true},
        {"@btncommon", false, true, true, false},
        {"@btncommon @btn8", false, false, true, false},
        {"@btncommon @btn2", false, false, false, false},
        {"@btncommon @btn16", true, true, true, false},
        {"@btncommon @btn16 @btnBDS", false, true, true, true},
    };
    auto on = [this](const char* caption) {
        return Button(QString::fromLatin1(caption))->isEnabled();
    };
    for (const Row& row : rows) {
        Press(QString::fromLatin1(row.tools));
        for (const char* c : {"A", "B", "C", "D", "E", "F"})
            EXPECT_EQ(on(c), row.hex) << row.tools << c;
        for (const char* c : {"8", "9"})
            EXPECT_EQ(on(c), row.eightNine) << row.tools << c;
        for (const char* c : {"2", "3", "4", "5", "6", "7"})
            EXPECT_EQ(on(c), row.twoToSeven) << row.tools;
        EXPECT_EQ(on("(") && on(")"), row.brackets) << row.tools;
        EXPECT_TRUE(on("0") && on("1") && on(".")) << row.tools;
    }
    Press(QStringLiteral("@btnBDS"));
    for (const char* tool : {"btn10", "btn8", "btn2", "btn16"})
        EXPECT_FALSE(ToolEnabled(tool));
    Press(QStringLiteral("@btncommon"));
    for (const char* tool : {"btn10", "btn8", "btn2", "btn16"})
        EXPECT_TRUE(ToolEnabled(tool));
}

TEST_F(CalculatorWindowTest, FunctionKeysSwitchToDecimalWithoutConverting) {
    Press(QStringLiteral("@btncommon @btn16 9 x^1/2"));
    EXPECT_EQ(Entry(), QStringLiteral("3,"));
    EXPECT_EQ(Label(2), QStringLiteral("  十进制"));
    EXPECT_TRUE(Checked("btn10"));
    EXPECT_FALSE(Checked("btn16"));
    EXPECT_FALSE(Button(QStringLiteral("A"))->isEnabled());
    Press(QStringLiteral("1 2 abs"));  // abs keeps the base and gives no mark
    EXPECT_EQ(Entry(), QStringLiteral("12"));
}

TEST_F(CalculatorWindowTest, DisabledKeyDoesNothingClickedOrTyped) {
    Press(QStringLiteral("@btncommon 5"));
    Press(QStringLiteral("A"));
    Type(QStringLiteral("A"));
    EXPECT_EQ(Entry(), QStringLiteral("5"));
    Press(QStringLiteral("@btn8"));
    Press(QStringLiteral("clr 9"));
    Type(QStringLiteral("9"));
    EXPECT_EQ(Entry(), QStringLiteral("0,"));
}

TEST_F(CalculatorWindowTest, NormalModeTypingClicksKeys) {
    Press(QStringLiteral("@btncommon"));
    Type(QStringLiteral("12+3="));
    EXPECT_EQ(Entry(), QStringLiteral("15,"));
    Type(QStringLiteral("x"));  // ignored: the entry is locked
    EXPECT_EQ(Entry(), QStringLiteral("15,"));
    Type(QStringLiteral("P"));
    EXPECT_EQ(Entry(), QStringLiteral("3.14159265358979"));
    QTest::keyClick(window->entry(), Qt::Key_Delete);
    EXPECT_EQ(Entry(), QStringLiteral("0,"));
    Press(QStringLiteral("@btn16"));
    Type(QStringLiteral("cA"));  // hexadecimal digits in either case enter as capitals
    EXPECT_EQ(Entry(), QStringLiteral("CA"));
}

TEST_F(CalculatorWindowTest, BackspaceRemovesTheLastCharacterWhereverTheCursorIs) {
    Press(QStringLiteral("@btncommon 1 2 3"));
    QTest::keyClick(window->entry(), Qt::Key_Home);
    QTest::keyClick(window->entry(), Qt::Key_Backspace);
    EXPECT_EQ(Entry(), QStringLiteral("12"));
    EXPECT_TRUE(window->entry()->hasFocus());
}

TEST_F(CalculatorWindowTest, OneStepUndoAndRedoOfTyping) {
    Type(QStringLiteral("12"));
    Type(QStringLiteral("3"));
    EXPECT_TRUE(ToolEnabled("btnundo"));
    EXPECT_FALSE(ToolEnabled("btnredo"));
    Press(QStringLiteral("@btnundo"));
    EXPECT_EQ(Entry(), QStringLiteral("12"));
    EXPECT_FALSE(ToolEnabled("btnundo"));
    Press(QStringLiteral("@btnundo"));  // disabled: nothing
    EXPECT_EQ(Entry(), QStringLiteral("12"));
    Press(QStringLiteral("@btnredo"));
    EXPECT_EQ(Entry(), QStringLiteral("123"));

    // The keyboard shortcuts run the tools; the entry keeps no history of its own.
    Type(QStringLiteral("4"));
    EXPECT_TRUE(ToolEnabled("btnundo"));
    EXPECT_EQ(registers.UndoText, u"123");
    QTest::keyClick(window->entry(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Entry(), QStringLiteral("123"));
    QTest::keyClick(window->entry(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Entry(), QStringLiteral("1234"));
}

TEST_F(CalculatorWindowTest, EveryChangeOfTheEntryIsTheStepUndone) {
    // A shortcut's paste, a keypad key, a menu paste and the editor's own cut each record the
    // text before them, once per action.
    Type(QStringLiteral("1+2"));
    clipboard.SetText(QStringLiteral("*3"));
    QTest::keyClick(window->entry(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Entry(), QStringLiteral("1+2*3"));
    QTest::keyClick(window->entry(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Entry(), QStringLiteral("1+2"));

    Press(QStringLiteral("4"));
    EXPECT_EQ(Entry(), QStringLiteral("1+24"));
    EXPECT_TRUE(ToolEnabled("btnundo"));
    Press(QStringLiteral("@btnundo"));
    EXPECT_EQ(Entry(), QStringLiteral("1+2"));

    Press(QStringLiteral("@btnpaste"));
    Press(QStringLiteral("@btnundo"));
    EXPECT_EQ(Entry(), QStringLiteral("1+2"));

    window->entry()->selectAll();
    window->entry()->cut();
    EXPECT_EQ(Entry(), QString());
    Press(QStringLiteral("@btnundo"));
    EXPECT_EQ(Entry(), QStringLiteral("1+2"));

    // In normal mode a digit on a shown result replaces it in two changes: one step.
    Press(QStringLiteral("@btncommon 5 + 3 = 7"));
    Press(QStringLiteral("@btnundo"));
    EXPECT_EQ(Entry(), QStringLiteral("8,"));
}

TEST_F(CalculatorWindowTest, CopyAndPastePlainText) {
    Type(QStringLiteral("1+2"));
    Press(QStringLiteral("@btncopy"));
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1+2"));
    clipboard.SetText(QStringLiteral("*3\n"));
    Press(QStringLiteral("@btnpaste"));
    EXPECT_EQ(Entry(), QStringLiteral("1+2*3"));
    QTest::keyClick(window->entry(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Entry(), QStringLiteral("1+2*3*3"));
    clipboard.SetText(QString());
    QTest::keyClick(window->entry(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1+2*3*3"));
    EXPECT_TRUE(window->entry()->hasFocus());
}

TEST_F(CalculatorWindowTest, PastedBlanksAndTabsAreDropped) {
    clipboard.SetText(QStringLiteral("  12 +\t3 "));
    Press(QStringLiteral("@btnpaste ="));
    EXPECT_EQ(Entry(), QStringLiteral("15"));
}

// The entry's own menu offers the window's one-step history, not the editor's, in Chinese.
TEST_F(CalculatorWindowTest, ContextMenuOffersTheOneStepHistory) {
    ASSERT_TRUE(platform::InstallChineseTranslations(*QCoreApplication::instance()));
    Type(QStringLiteral("1+2"));
    std::unique_ptr<QMenu> menu(window->entry()->createContextMenu({5, 5}));
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("撤销运算"));
    EXPECT_EQ(texts[1], QStringLiteral("恢复运算"));
    EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("Copy")));
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("复制")));
    menu->actions()[0]->trigger();  // undoes the last typed character
    EXPECT_EQ(Entry(), QStringLiteral("1+"));
}

TEST_F(CalculatorWindowTest, MemoryAcrossModeSwitches) {
    Press(QStringLiteral("@btncommon 1 2 MS"));
    EXPECT_EQ(Label(5), QStringLiteral("M"));
    Press(QStringLiteral("+ @btnBDS"));
    EXPECT_EQ(Label(5), QString());
    EXPECT_EQ(Entry(), QString());
    Press(QStringLiteral("MR"));
    EXPECT_EQ(Entry(), QStringLiteral("12"));
    Press(QStringLiteral("@btncommon"));
    EXPECT_EQ(Entry(), QStringLiteral("0,"));
    Press(QStringLiteral("MR"));
    EXPECT_EQ(Entry(), QStringLiteral("12,"));
    Press(QStringLiteral("3 ="));  // the pending "+" went with expression mode
    EXPECT_EQ(Entry(), QStringLiteral("3,"));
}

TEST_F(CalculatorWindowTest, TheEvaluatorsMessagesStandOverTheCalculator) {
    Type(QStringLiteral("1/0"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    Press(QStringLiteral("@btncommon 1 / 0 ="));
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("除数为零"));
    for (const auto& message : shown)
        EXPECT_EQ(message.window, window.get());
}

TEST_F(CalculatorWindowTest, MemoryStoreOfAnExpressionFails) {
    Type(QStringLiteral("1+2"));
    Press(QStringLiteral("MS"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("类型不匹配")});
    EXPECT_EQ(Label(5), QString());
    EXPECT_EQ(registers.MemoryValue, 0.0);
}

TEST_F(CalculatorWindowTest, ColouringRaisesTheSquareAndResetsTheInsertionFormat) {
    QFont font = window->entry()->font();
    Type(QStringLiteral("3x2"));
    Type(QStringLiteral("1"));
    const QTextBlock block = window->entry()->document()->firstBlock();
    auto formatAt = [&block](int position) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + position + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(formatAt(1).foreground().color(), QColor(0, 0, 255));  // "x"
    EXPECT_EQ(formatAt(1).baselineOffset(), 0);
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(0, 0, 255));  // "2" raised
    EXPECT_EQ(formatAt(2).fontPointSize(), 9);
    EXPECT_GT(formatAt(2).baselineOffset(), 0);
    EXPECT_EQ(formatAt(3).foreground().color(), QColor(Qt::black));  // "1" on the baseline
    EXPECT_EQ(formatAt(3).baselineOffset(), 0);
    EXPECT_EQ(formatAt(3).fontPointSize(), font.pointSizeF());
}

// A result and text typed over a selection are plain, whatever token the cursor stood beside.
TEST_F(CalculatorWindowTest, TokenFormattingStaysInItsToken) {
    auto raisedOrBlue = [this] {
        const QTextBlock block = window->entry()->document()->firstBlock();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.baselineOffset() != 0 || format.foreground().color() != Qt::black)
                return true;
        }
        return false;
    };
    Type(QStringLiteral("3x2"));
    QTest::keyClick(window->entry(), Qt::Key_End);
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(Entry(), QStringLiteral("9"));
    EXPECT_FALSE(raisedOrBlue());

    window->entry()->setText(QStringLiteral("3x2"));
    Type(QStringLiteral("x2"));
    QTest::keyClick(window->entry(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("12"));
    EXPECT_EQ(Entry(), QStringLiteral("12"));
    EXPECT_FALSE(raisedOrBlue());
}

TEST_F(CalculatorWindowTest, ToolWindowsHelpWebAndMail) {
    Press(QStringLiteral("@btnlarge @btnTJ @btnfangcheng"));
    EXPECT_EQ(openedTools, QStringList({QStringLiteral("btnlarge"), QStringLiteral("btnTJ"),
                                        QStringLiteral("btnfangcheng")}));
    Press(QStringLiteral("@btnhelp @btnWeb @btnEmail"));
    ASSERT_EQ(desktop.opened.size(), 3u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(QStringLiteral("/opt/quorvane/readme.htm")));
    EXPECT_EQ(desktop.opened[1].scheme(), QStringLiteral("https"));
    EXPECT_EQ(desktop.opened[2].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(desktop.opened[2].query(QUrl::FullyDecoded),
              QStringLiteral("subject=我有事找你，正在使用2.00版"));
    EXPECT_TRUE(desktop.opened[2].toEncoded().contains("subject=%E6%88%91"));
}

TEST_F(CalculatorWindowTest, CloseButtonEndsEveryWindow) {
    QWidget tool;
    tool.show();
    auto* close = window->findChild<controls::CaptionButtons*>(QStringLiteral("xptopbuttons1"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton, {}, {10, 10});
    EXPECT_FALSE(tool.isVisible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CalculatorWindowTest, DraggingTheBackgroundMovesTheWindow) {
    const QPoint start = window->pos();
    QWidget* background = window->modeLabel();
    QTest::mousePress(background, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(background, {35, 25});
    QTest::mouseRelease(background, Qt::LeftButton, {}, {35, 25});
    EXPECT_EQ(window->pos(), start + QPoint(30, 20));
}

TEST_F(CalculatorWindowTest, TabWalksTheKeypadRowByRowFromTheEntry) {
    auto* grid = qobject_cast<QGridLayout*>(window->equalsKey()->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    std::vector<std::pair<int, int>> visited;
    QWidget* widget = window->entry();
    for (std::size_t step = 0; step <= calculator::Keypad().size(); ++step) {
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus));
        int row = 0, column = 0, rows = 0, columns = 0;
        const int at = grid->indexOf(widget);
        ASSERT_GE(at, 0) << "step " << step << " left the keypad for "
                         << widget->objectName().toStdString();
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        visited.emplace_back(row, column);
    }
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()))
        << ::testing::PrintToString(visited);
    EXPECT_EQ(visited.size(), calculator::Keypad().size() + 1);  // and "="
}

TEST_F(CalculatorWindowTest, EveryMenuHasAnAccessKey) {
    const QList<QAction*> menus = window->tools()->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    for (QAction* menu : menus) {
        if (menu->text() == QLatin1String("Quorvane")) continue;  // the maker's own name
        EXPECT_FALSE(QKeySequence::mnemonic(menu->text()).isEmpty()) << menu->text().toStdString();
    }
}

TEST_F(CalculatorWindowTest, FullWidthInputEvaluates) {
    for (const QChar c : QStringLiteral("（1＋2）×3")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(window->entry(), &press);
    }
    QTest::keyClick(window->entry(), Qt::Key_Return);
    EXPECT_EQ(Entry(), QStringLiteral("9"));
}

TEST_F(CalculatorWindowTest, EveryControlCanBeNamedAndPressedByAScreenReader) {
    EXPECT_EQ(AccessibilityProblems(window.get()), std::vector<std::string>{});
    ASSERT_TRUE(PressAccessibleButton(window.get(), QStringLiteral("7")));
    ASSERT_TRUE(PressAccessibleButton(window.get(), QStringLiteral("加")));
    ASSERT_TRUE(PressAccessibleButton(window.get(), QStringLiteral("1")));
    ASSERT_TRUE(PressAccessibleButton(window.get(), QStringLiteral("等于")));
    EXPECT_EQ(Entry(), QStringLiteral("8"));
    EXPECT_EQ(AccessibilityProblems(window.get()), std::vector<std::string>{});
    // The mode tools toggled by assistive technology switch the mode, as a click does.
    window->tools()->tool(QStringLiteral("btncommon"))->toggle();
    EXPECT_EQ(Label(1), calculator::kNormalCaption);
    EXPECT_TRUE(Checked("btncommon"));
}

TEST_F(CalculatorWindowTest, TheEntryIsNamedAfterWhatItHoldsInEachMode) {
    auto spoken = [this] {
        return QAccessible::queryAccessibleInterface(window->entry())->text(QAccessible::Name);
    };
    EXPECT_EQ(spoken(), QStringLiteral("表达式"));
    Press(QStringLiteral("@btncommon"));
    EXPECT_EQ(spoken(), QStringLiteral("数值"));
    Press(QStringLiteral("@btnBDS"));
    EXPECT_EQ(spoken(), QStringLiteral("表达式"));
}

// The rows the command line's tests run too: "=" says the same, once.
class CalculatorMessages : public CalculatorWindowTest,
                           public ::testing::WithParamInterface<EvaluationMessages> {};

TEST_P(CalculatorMessages, SayWhatTheCommandLineSays) {
    Type(QString::fromStdString(GetParam().expression));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    QStringList expected;
    for (const std::string& message : GetParam().messages)
        expected << QString::fromStdString(message);
    EXPECT_EQ(TakeMessages(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CalculatorMessages, ::testing::ValuesIn(kEvaluationMessages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvane::testing

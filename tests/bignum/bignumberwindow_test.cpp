#include "bignum/bignumberwindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "bignum/resultbox.h"
#include "controls/captionbuttons.h"
#include "controls/progressstrip.h"
#include "controls/skinnedpushbutton.h"
#include "platform/scriptedplatform.h"
#include "tests/support/accessibility.h"
#include "tests/support/windowfixture.h"

namespace quorvane::bignum {
namespace {

class BigNumberWindowTest : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        window = std::make_unique<BigNumberWindow>(scripted.services);
        Show(window);
    }
    QLineEdit* Box(const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString Result(const char* name) {
        if (auto* box = window->findChild<ResultBox*>(QString::fromLatin1(name)))
            return box->toPlainText();
        return Box(name)->text();
    }
    void Set(const char* name, const QString& text) { Box(name)->setText(text); }
    void Click(const char* button) { ClickButton(window.get(), button); }

    std::unique_ptr<BigNumberWindow> window;
};

TEST_F(BigNumberWindowTest, ArithmeticRowsByButtonAndEnter) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("大数计算"));
    struct Row {
        const char* first;
        const char* second;
        const char* a;
        const char* b;
        const char* run;  // a button, or the box Enter is pressed in
        const char* result;
        const char* expected;
        QStringList messages;
    };
    const Row rows[] = {
        {"Jia1", "Jia2", "", "12", "jiarun", "Jia3", "12", {}},
        {"jian1", "jian2", "1", "100", "jian2", "jian3", "-99", {}},
        {"cheng1", "cheng2", "123", "0", "cheng1", "cheng3", "000", {}},
        {"Jia1", "Jia2", "ab5", "7", "jiarun", "Jia3", "NULL", {QStringLiteral("类型不匹配")}},
    };
    for (const Row& row : rows) {
        Set(row.first, QString::fromLatin1(row.a));
        Set(row.second, QString::fromLatin1(row.b));
        if (QLineEdit* box = Box(row.run)) {
            QTest::keyClick(box, row.run == row.first ? Qt::Key_Enter : Qt::Key_Return);
        } else {
            Click(row.run);
        }
        EXPECT_EQ(Result(row.result), QString::fromLatin1(row.expected)) << row.a << ", " << row.b;
        EXPECT_EQ(TakeMessages(), row.messages) << row.a << ", " << row.b;
    }
}

TEST_F(BigNumberWindowTest, DivisionSplitsAndKeepsTheBoxesAfterARefusal) {
    Set("chu1", QStringLiteral("17"));
    Set("chu2", QStringLiteral("5"));
    Click("churun");
    EXPECT_EQ(Result("chu3"), QStringLiteral("3"));
    EXPECT_EQ(Result("chu4"), QStringLiteral("2"));
    Set("chu2", QStringLiteral("1234567890"));
    QTest::keyClick(Box("chu1"), Qt::Key_Return);
    EXPECT_EQ(TakeMessages(),
              QStringList({QStringLiteral("除数过大！"), QStringLiteral("错误！")}));
    EXPECT_EQ(Result("chu3"), QStringLiteral("3"));
    EXPECT_EQ(Result("chu4"), QStringLiteral("2"));
}

TEST_F(BigNumberWindowTest, PowerRow) {
    struct Row {
        const char* base;
        const char* exponent;
        const char* power;
        const char* digits;
        QStringList messages;
    };
    const Row rows[] = {
        {"2", "10", "1024", "4", {}},
        {"0", "0", "1", "1", {}},
        {"2", "-1", "1", "1", {QStringLiteral("输入错误！")}},
        {"2", "abc", "1", "1", {QStringLiteral("输入错误！")}},
        {"2", "40000", "1", "1", {QStringLiteral("输入错误！")}},
        {"2x", "3", "1", "1", {QStringLiteral("类型不匹配"), QStringLiteral("输入错误！")}},
    };
    for (const Row& row : rows) {
        Set("chengfang1", QString::fromLatin1(row.base));
        Set("chengfang2", QString::fromLatin1(row.exponent));
        Click("chengfangrun");
        EXPECT_EQ(Result("chengfang4"), QString::fromLatin1(row.power)) << row.exponent;
        EXPECT_EQ(Result("chengfang3"), QString::fromLatin1(row.digits)) << row.exponent;
        EXPECT_EQ(TakeMessages(), row.messages) << row.exponent;
    }
    // A result far beyond what memory holds is refused before the run starts: the boxes keep
    // their texts.
    Set("chengfang1", QString(1000000, QLatin1Char('7')));
    Set("chengfang2", QStringLiteral("32767"));
    Click("chengfangrun");
    EXPECT_EQ(Result("chengfang4"), QStringLiteral("1"));
    EXPECT_EQ(
        TakeMessages(),
        QStringList{QStringLiteral("结果约有32766996424位，超出内存所能容纳的大小，无法计算！")});
}

TEST_F(BigNumberWindowTest, FactorialRowWithTheQuestionAboveNineThousand) {
    Set("jiecheng1", QStringLiteral("25"));
    QTest::keyClick(Box("jiecheng1"), Qt::Key_Return);
    EXPECT_EQ(Result("jiecheng3"), QStringLiteral("15511210043330985984000000"));
    EXPECT_EQ(Result("jiecheng2"), QStringLiteral("26"));

    Set("jiecheng1", QStringLiteral("-3"));
    Click("jiechengrun");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("阶乘n不可为负数！")});

    dialogs.QueueAnswer(false);
    Set("jiecheng1", QStringLiteral("9001"));
    Click("jiechengrun");
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, platform::ScriptedDialogs::Kind::Question);
    EXPECT_EQ(shown[0].text, QStringLiteral("计算超过1000的阶乘，需要大量的时间，继续吗"));
    EXPECT_EQ(Result("jiecheng2"), QStringLiteral("26"));

    Set("jiecheng1", QStringLiteral("9000"));  // no question
    Click("jiechengrun");
    EXPECT_EQ(Result("jiecheng2"), QStringLiteral("31682"));
    auto* strip = window->findChild<controls::ProgressStrip*>(QStringLiteral("Picture2"));
    EXPECT_GT(strip->repaintCount(), 0);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(Result("jiecheng3").contains(QLatin1Char('\n')));  // wrapped on screen only
}

TEST_F(BigNumberWindowTest, EscCancelsARunAndTheResultsStay) {
    Set("jiecheng1", QStringLiteral("5"));
    Click("jiechengrun");
    Set("jiecheng1", QStringLiteral("3000"));
    QTimer::singleShot(0, window.get(),
                       [this] { QTest::keyClick(Box("jiecheng1"), Qt::Key_Escape); });
    Click("jiechengrun");
    EXPECT_FALSE(window->running());
    EXPECT_EQ(Result("jiecheng3"), QStringLiteral("120"));
    EXPECT_EQ(Result("jiecheng2"), QStringLiteral("3"));
    // The run stopped, the window stayed; Esc again closes it.
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(Box("jiecheng1"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BigNumberWindowTest, CloseButtonCancelsARunAndClosesTheWindow) {
    Set("chengfang1", QStringLiteral("99999"));
    Set("chengfang2", QStringLiteral("30000"));
    auto* close = window->findChild<controls::CaptionButtons*>(QStringLiteral("xptopbuttons1"));
    QTimer::singleShot(0, window.get(), [close] {
        QTest::mouseClick(close, Qt::LeftButton, {}, {10, 10});
    });
    Click("chengfangrun");
    EXPECT_EQ(Result("chengfang4"), QString());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BigNumberWindowTest, MessagesAndTheQuestionAreShownOverTheWindow) {
    Set("jiecheng1", QStringLiteral("-3"));
    Click("jiechengrun");
    dialogs.QueueAnswer(false);
    Set("jiecheng1", QStringLiteral("9001"));
    Click("jiechengrun");
    Set("chu1", QStringLiteral("7"));
    Set("chu2", QStringLiteral("0"));
    Click("churun");
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 4u);  // the message, the question, "除数为零" and "错误！"
    for (const auto& dialog : shown)
        EXPECT_EQ(dialog.window, window.get()) << dialog.text.toStdString();
}

TEST_F(BigNumberWindowTest, OperandsOfAnyLengthAndADivisorThatIsNoDigitString) {
    const QString longer = QStringLiteral("1") + QString(99999, QLatin1Char('0'));
    Set("cheng1", longer);
    Set("cheng2", QStringLiteral("3"));
    Click("chengrun");
    EXPECT_EQ(Result("cheng3"), QStringLiteral("3") + QString(99999, QLatin1Char('0')));

    Set("chu1", QStringLiteral("100"));
    Set("chu2", QStringLiteral("8"));
    Click("churun");
    Set("chu1", QStringLiteral("123456"));
    Set("chu2", QStringLiteral("8.318"));
    Click("churun");
    EXPECT_EQ(TakeMessages(),
              QStringList({QStringLiteral("类型不匹配"), QStringLiteral("错误！")}));
    EXPECT_EQ(Result("chu3"), QStringLiteral("12"));
    EXPECT_EQ(Result("chu4"), QStringLiteral("4"));
}

TEST_F(BigNumberWindowTest, EveryBoxAndButtonIsNamedForAssistiveTechnology) {
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    // The "=" buttons say which operation they run, and pressing one by its name runs it.
    for (const char* spoken :
         {"加法 等于", "减法 等于", "乘法 等于", "除法 等于", "阶乘 等于", "乘方 等于"}) {
        const QString name = QString::fromUtf8(spoken);
        const QList<QWidget*> widgets = window->findChildren<QWidget*>();
        EXPECT_EQ(std::count_if(widgets.begin(), widgets.end(),
                                [&](const QWidget* w) { return w->accessibleName() == name; }),
                  1)
            << spoken;
    }
    Set("jian1", QStringLiteral("10"));
    Set("jian2", QStringLiteral("3"));
    EXPECT_TRUE(testing::PressAccessibleButton(window.get(), QStringLiteral("减法 等于")));
    EXPECT_EQ(Result("jian3"), QStringLiteral("7"));
    Set("Jia1", QStringLiteral("999"));
    Set("Jia2", QStringLiteral("1"));
    Click("jiarun");
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(
        window->findChild<ResultBox*>(QStringLiteral("Jia3")));
    ASSERT_NE(read->textInterface(), nullptr);
    EXPECT_EQ(read->textInterface()->text(0, -1), QStringLiteral("1000"));
    Set("Jia1", QString());
    Set("Jia2", QStringLiteral("12"));
    Click("jiarun");
    QAccessibleInterface* sum = QAccessible::queryAccessibleInterface(
        window->findChild<ResultBox*>(QStringLiteral("Jia3")));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->role(), QAccessible::EditableText);
    EXPECT_EQ(sum->text(QAccessible::Name), QStringLiteral("和"));
    EXPECT_EQ(sum->text(QAccessible::Value), QStringLiteral("12"));
    EXPECT_TRUE(sum->state().readOnly);
}

TEST_F(BigNumberWindowTest, FactorialLabelIsFullWidth) {
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("！")));
    EXPECT_FALSE(labels.contains(QStringLiteral("!")));
}

TEST_F(BigNumberWindowTest, EscCancelsALongFactorial) {
    Set("jiecheng1", QStringLiteral("32767"));
    dialogs.QueueAnswer(true);
    QTimer::singleShot(0, window.get(),
                       [this] { QTest::keyClick(Box("jiecheng1"), Qt::Key_Escape); });
    Click("jiechengrun");
    EXPECT_FALSE(window->running());
    EXPECT_EQ(Result("jiecheng3"), QString());
    EXPECT_EQ(Result("jiecheng2"), QString());
}

// A result of a million digits: whole lines only, scrolling by lines, selecting and copying.
class MillionDigits : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        for (int i = 0; i < 1'000'000; ++i)
            digits.append(QChar(u'0' + (i * 7 + i / 13) % 10));
        box = std::make_unique<ResultBox>(clipboard, 2);
        box->resize(400, box->height());
        Show(box);
        box->setPlainText(digits);
    }

    QString digits;
    std::unique_ptr<ResultBox> box;
};

TEST_F(MillionDigits, ShowsWholeLinesAndScrollsByLines) {
    const int lineSpacing = box->fontMetrics().lineSpacing();
    const int room = box->viewport()->height();
    EXPECT_EQ(room / lineSpacing, 2);
    EXPECT_LT(room - 2 * lineSpacing, lineSpacing / 2);  // no half line below the second
    const int perLine = box->charactersPerLine();
    ASSERT_GT(perLine, 10);
    const int lines = (1'000'000 + perLine - 1) / perLine;
    EXPECT_EQ(box->verticalScrollBar()->maximum(), lines - 2);

    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box->firstVisibleLine(), lines - 2);
    QTest::keyClick(box.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box->firstVisibleLine(), 0);
    EXPECT_EQ(box->toPlainText(), digits);
}

TEST_F(MillionDigits, CopiesTheWholeTextOrWhatTheMouseSelected) {
    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.Text(), digits);  // no line breaks

    const int lineSpacing = box->fontMetrics().lineSpacing();
    QWidget* surface = box->viewport();
    QTest::mousePress(surface, Qt::LeftButton, {}, {1, lineSpacing / 2});
    QTest::mouseMove(surface, {surface->width() - 2, lineSpacing + lineSpacing / 2});
    QTest::mouseRelease(surface, Qt::LeftButton, {},
                        {surface->width() - 2, lineSpacing + lineSpacing / 2});
    const QString selected = box->selectedText();
    EXPECT_GT(selected.size(), box->charactersPerLine());
    EXPECT_TRUE(digits.startsWith(selected));
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.Text(), selected);
}

}  // namespace
}  // namespace quorvane::bignum

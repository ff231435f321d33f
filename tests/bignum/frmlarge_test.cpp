#include "bignum/frmlarge.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "platform/progressstrip.h"
#include "platform/scriptedplatform.h"
#include "tests/support/windowfixture.h"

namespace quorvane::bignum {
namespace {

class BigNumberWindow : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        window = std::make_unique<frmlarge>(scripted.services);
        Show(window);
    }
    QLineEdit* Box(const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString Result(const char* name) {
        if (auto* box = window->findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
            return box->toPlainText();
        return Box(name)->text();
    }
    void Set(const char* name, const QString& text) { Box(name)->setText(text); }
    void Click(const char* button) { ClickButton(window.get(), button); }

    std::unique_ptr<frmlarge> window;
};

TEST_F(BigNumberWindow, ArithmeticRowsByButtonAndEnter) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("大数计算"));
    Set("Jia2", QStringLiteral("12"));
    Click("jiarun");
    EXPECT_EQ(Result("Jia3"), QStringLiteral("12"));

    Set("jian1", QStringLiteral("1"));
    Set("jian2", QStringLiteral("100"));
    QTest::keyClick(Box("jian2"), Qt::Key_Return);
    EXPECT_EQ(Result("jian3"), QStringLiteral("-99"));

    Set("cheng1", QStringLiteral("123"));
    Set("cheng2", QStringLiteral("0"));
    QTest::keyClick(Box("cheng1"), Qt::Key_Enter);
    EXPECT_EQ(Result("cheng3"), QStringLiteral("000"));

    Set("Jia1", QStringLiteral("ab5"));
    Set("Jia2", QStringLiteral("7"));
    Click("jiarun");
    EXPECT_EQ(Result("Jia3"), QStringLiteral("NULL"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("类型不匹配")});
}

TEST_F(BigNumberWindow, DivisionSplitsAndKeepsTheBoxesAfterARefusal) {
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

TEST_F(BigNumberWindow, PowerRow) {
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
}

TEST_F(BigNumberWindow, FactorialRowWithTheQuestionAboveNineThousand) {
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
    auto* strip = window->findChild<platform::ProgressStrip*>(QStringLiteral("Picture2"));
    EXPECT_GT(strip->repaintCount(), 0);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(Result("jiecheng3").contains(QLatin1Char('\n')));  // wrapped on screen only
}

TEST_F(BigNumberWindow, EscCancelsARunAndTheResultsStay) {
    Set("jiecheng1", QStringLiteral("5"));
    Click("jiechengrun");
    Set("jiecheng1", QStringLiteral("3000"));
    QTimer::singleShot(0, window.get(),
                       [this] { QTest::keyClick(Box("jiecheng1"), Qt::Key_Escape); });
    Click("jiechengrun");
    EXPECT_FALSE(window->running());
    EXPECT_EQ(Result("jiecheng3"), QStringLiteral("120"));
    EXPECT_EQ(Result("jiecheng2"), QStringLiteral("3"));
}

TEST_F(BigNumberWindow, CloseButtonCancelsARunAndClosesTheWindow) {
    Set("chengfang1", QStringLiteral("99999"));
    Set("chengfang2", QStringLiteral("30000"));
    auto* close = window->findChild<controls::xptopbuttons*>(QStringLiteral("xptopbuttons1"));
    QTimer::singleShot(0, window.get(), [close] {
        QTest::mouseClick(close, Qt::LeftButton, {}, {10, 10});
    });
    Click("chengfangrun");
    EXPECT_EQ(Result("chengfang4"), QString());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace quorvane::bignum

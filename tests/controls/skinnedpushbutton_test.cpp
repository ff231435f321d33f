#include "controls/skinnedpushbutton.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "tests/controls/fixtures.h"

namespace quorvane::controls {
namespace {

const std::vector<QColor> kCells = {Qt::white, Qt::red, Qt::gray, Qt::yellow, Qt::blue};

class Button : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(200, 100);
        button = new SkinnedPushButton(&host);
        button->SetStrip(testing::SolidStrip(kCells, 18, 21));
        button->setGeometry(20, 20, 80, 30);
        button->SetCaption(QStringLiteral("计 算"));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // A corner pixel: the caption never covers it.
    QColor Face() { return testing::PixelOf(*button, {1, 1}); }

    QWidget host;
    SkinnedPushButton* button = nullptr;
};

// A caption shows as rich text only for its mnemonic's underline; runs of blanks show as one
// either way.
TEST_F(Button, ACaptionIsPlainTextUnlessItUnderlinesItsMnemonic) {
    auto* label = button->findChild<QLabel*>(QStringLiteral("lbl"));
    button->SetCaption(QStringLiteral("完  成"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("完 成"));
    EXPECT_EQ(button->Caption(), QStringLiteral("完  成"));
    button->SetCaption(QStringLiteral("确&定 <1>"));
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_EQ(label->text(), QStringLiteral("确<u>定</u> &lt;1&gt;"));
}

TEST_F(Button, ADefaultButtonReturnsToItsLookAfterAClick) {
    button->SetState(SkinnedPushButton::DefaultButton);
    EXPECT_EQ(Face(), kCells[SkinnedPushButton::Default]);
    QSignalSpy clicks(button, &SkinnedPushButton::Click);
    QTest::mousePress(button, Qt::LeftButton, {}, {40, 15});
    EXPECT_EQ(Face(), kCells[SkinnedPushButton::Pressed]);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {40, 15});
    EXPECT_EQ(Face(), kCells[SkinnedPushButton::Default]);
    EXPECT_EQ(clicks.size(), 1);

    // A click on the caption counts as a click on the button.
    const QPoint onCaption = button->label()->geometry().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(Button, DisabledShowsGreyAndTakesNoInput) {
    QSignalSpy clicks(button, &SkinnedPushButton::Click);
    button->setProperty("Enabled", false);
    EXPECT_EQ(Face(), kCells[SkinnedPushButton::Disabled]);
    EXPECT_EQ(button->label()->palette().color(QPalette::WindowText), QColor(161, 161, 146));
    QTest::mouseClick(button, Qt::LeftButton, {}, {40, 15});
    EXPECT_EQ(clicks.size(), 0);

    button->SetEnabled(true);
    EXPECT_EQ(Face(), kCells[SkinnedPushButton::Normal]);
    EXPECT_EQ(button->label()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(Button, CaptionStaysCentred) {
    for (const QString& caption : {QStringLiteral("="), QStringLiteral("一个更长的按钮标题")}) {
        button->SetCaption(caption);
        const QRect label = button->label()->geometry();
        EXPECT_LE(std::abs(label.center().x() - button->rect().center().x()), 1)
            << caption.toStdString();
        EXPECT_LE(std::abs(label.center().y() - button->rect().center().y()), 1);
    }
    button->resize(120, 40);
    EXPECT_LE(std::abs(button->label()->geometry().center().x() - 60), 1);
}

TEST_F(Button, FocusByTabNotByClickAndKeysClickIt) {
    auto* entry = new QLineEdit(&host);
    entry->setGeometry(20, 60, 100, 24);
    entry->show();
    entry->setFocus();
    QTest::mouseClick(button, Qt::LeftButton, {}, {40, 15});
    EXPECT_TRUE(entry->hasFocus());

    QSignalSpy clicks(button, &SkinnedPushButton::Click);
    std::vector<int> typed;
    QObject::connect(button, &SkinnedPushButton::KeyPress,
                     [&](int& ascii) { typed.push_back(ascii); });
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_5);
    EXPECT_EQ(clicks.size(), 2);
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.back(), int('5'));
}

TEST_F(Button, AccessKeyClicks) {
    QSignalSpy clicks(button, &SkinnedPushButton::Click);
    button->SetCaption(QStringLiteral("新 建(&N)"));
    EXPECT_TRUE(button->label()->text().contains(QStringLiteral("<u>N</u>")));
    host.activateWindow();
    QTest::keyClick(&host, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks.size(), 1);
}

}  // namespace
}  // namespace quorvane::controls

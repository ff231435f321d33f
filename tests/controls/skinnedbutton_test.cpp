// The pointer watch, clicks and the accessible face that the push button and the caption button
// share, checked on both through one table.
#include "controls/skinnedbutton.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "controls/captionbuttons.h"
#include "controls/skinnedpushbutton.h"
#include "tests/controls/fixtures.h"

namespace quorvane::controls {
namespace {

struct ButtonKind {
    const char* name;
    std::function<SkinnedButton*(QWidget* host)> make;
    QColor normal, hover, pressed;
    QPoint face;  // a pixel that shows the look, never the caption
    QString accessibleName;
};

void PrintTo(const ButtonKind& kind, std::ostream* os) {
    *os << kind.name;
}

// The caption strips of the caption button: strip k, cell j.
QColor CaptionCell(int strip, int cell) {
    return QColor(40 * strip + 10 * cell, 100 + 20 * cell, 30 * strip);
}

std::array<QImage, 4> CaptionStrips() {
    std::array<QImage, 4> strips;
    for (int k = 0; k < 4; ++k) {
        std::vector<QColor> cells;
        cells.reserve(4);
        for (int j = 0; j < 4; ++j)
            cells.push_back(CaptionCell(k, j));
        strips[k] = testing::SolidStrip(cells, 21, 21);
    }
    return strips;
}

const std::vector<QColor> kPushCells = {Qt::white, Qt::red, Qt::gray, Qt::yellow, Qt::blue};

const ButtonKind kKinds[] = {
    {"PushButton",
     [](QWidget* host) -> SkinnedButton* {
         auto* button = new SkinnedPushButton(host);
         button->SetStrip(testing::SolidStrip(kPushCells, 18, 21));
         button->setGeometry(20, 20, 80, 30);
         button->SetCaption(QStringLiteral("计 算(&C)"));
         return button;
     },
     kPushCells[SkinnedPushButton::Normal],
     kPushCells[SkinnedPushButton::Hover],
     kPushCells[SkinnedPushButton::Pressed],
     {1, 1},
     QStringLiteral("计 算(C)")},
    {"CaptionButton",
     [](QWidget* host) -> SkinnedButton* {
         auto* button = new CaptionButtons(host);
         button->SetStrips(CaptionStrips());
         button->SetValue(CaptionButtons::Minimise);
         button->move(150, 4);
         return button;
     },
     CaptionCell(2, CaptionButtons::Normal),
     CaptionCell(2, CaptionButtons::Hover),
     CaptionCell(2, CaptionButtons::Pressed),
     {10, 10},
     QStringLiteral("最小化")},
};

class SkinnedButtons : public ::testing::TestWithParam<ButtonKind> {
  protected:
    void SetUp() override {
        host.resize(200, 100);
        button = GetParam().make(&host);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QColor Face() { return testing::PixelOf(*button, GetParam().face); }
    QPoint Inside() const { return GetParam().face + QPoint(4, 4); }

    QWidget host;
    SkinnedButton* button = nullptr;
};

TEST_P(SkinnedButtons, HoverThenLeaveGivesTheRestingLookAndOneMouseOut) {
    QSignalSpy outs(button, &SkinnedButton::MouseOut);
    QSignalSpy moves(button, &SkinnedButton::MouseMove);
    EXPECT_EQ(Face(), GetParam().normal);
    QTest::mouseMove(button, Inside());
    QTest::mouseMove(button, Inside() + QPoint(2, 1));
    EXPECT_EQ(Face(), GetParam().hover);
    EXPECT_GE(moves.size(), 1);
    QTest::mouseMove(&host, {10, 80});
    QTest::mouseMove(&host, {12, 90});
    EXPECT_EQ(Face(), GetParam().normal);
    EXPECT_EQ(outs.size(), 1);
}

TEST_P(SkinnedButtons, PressShowsPressedAndOnlyAReleaseInsideClicks) {
    QSignalSpy clicks(button, &SkinnedButton::Click);
    QSignalSpy downs(button, &SkinnedButton::MouseDown);
    QTest::mousePress(button, Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Face(), GetParam().pressed);
    QTest::mouseRelease(button, Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Face(), GetParam().normal);
    EXPECT_EQ(clicks.size(), 1);
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 1);
    EXPECT_FLOAT_EQ(downs[0][2].toFloat(), static_cast<float>(Inside().x()));

    QTest::mousePress(button, Qt::LeftButton, {}, Inside());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(150, 90) - button->pos());
    EXPECT_EQ(clicks.size(), 1);
}

TEST_P(SkinnedButtons, AScreenReaderSeesANamedButtonAndCanPressIt) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), GetParam().accessibleName);
    ASSERT_NE(node->actionInterface(), nullptr);
    QSignalSpy clicks(button, &SkinnedButton::Click);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.size(), 1);

    button->setEnabled(false);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, SkinnedButtons, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<ButtonKind>& kind) {
                             return std::string(kind.param.name);
                         });

}  // namespace
}  // namespace quorvane::controls

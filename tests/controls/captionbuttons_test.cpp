#include "controls/captionbuttons.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "tests/controls/fixtures.h"

namespace quorvane::controls {
namespace {

// Strip k has the colours k*4 .. k*4+3, so one pixel tells strip and cell apart.
std::array<QImage, 4> Strips() {
    std::array<QImage, 4> strips;
    for (int k = 0; k < 4; ++k) {
        std::vector<QColor> cells;
        cells.reserve(4);
        for (int j = 0; j < 4; ++j)
            cells.push_back(QColor(40 * k + 10 * j, 100 + 20 * j, 30 * k));
        strips[k] = testing::SolidStrip(cells, 21, 21);
    }
    return strips;
}

QColor Cell(int strip, int cell) {
    return QColor(40 * strip + 10 * cell, 100 + 20 * cell, 30 * strip);
}

class CaptionButton : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(200, 100);
        button = new CaptionButtons(&host);
        button->SetStrips(Strips());
        button->move(150, 4);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QColor Face() { return testing::PixelOf(*button, {10, 10}); }

    QWidget host;
    CaptionButtons* button = nullptr;
};

TEST_F(CaptionButton, ValueSelectsTheGlyphAndOtherValuesKeepIt) {
    button->SetValue(CaptionButtons::Minimise);
    EXPECT_EQ(Face(), Cell(2, CaptionButtons::Normal));
    button->SetValue(7);
    EXPECT_EQ(button->strip(), 2);
    EXPECT_EQ(Face(), Cell(2, CaptionButtons::Normal));
    EXPECT_EQ(button->Value(), 7);
}

TEST_F(CaptionButton, DisabledShowsCellThreeAndTakesNoClick) {
    QSignalSpy clicks(button, &CaptionButtons::Click);
    button->SetValue(1);
    button->SetEnabled(false);
    EXPECT_EQ(Face(), Cell(1, CaptionButtons::Disabled));
    QTest::mouseClick(button, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(clicks.size(), 0);
    button->SetEnabled(true);
    EXPECT_EQ(Face(), Cell(1, CaptionButtons::Normal));
}

TEST_F(CaptionButton, AlwaysTwentyOneByTwentyOne) {
    button->resize(60, 40);
    EXPECT_EQ(button->size(), QSize(21, 21));
    button->setGeometry(0, 0, 5, 5);
    EXPECT_EQ(button->size(), QSize(21, 21));
}

}  // namespace
}  // namespace quorvane::controls

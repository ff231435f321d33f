#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTemporaryDir>
#include <QTest>

#include "controls/plotsurface.h"
#include "controls/progressstrip.h"
#include "tests/support/qtwarnings.h"

namespace quorvane::controls {
namespace {

// A 200 by 100 surface showing x from -10 to 10 and y from 5 down to -5.
class UserWindowOnSurface : public ::testing::Test {
  protected:
    void SetUp() override {
        surface.resize(200, 100);
        surface.SetScaleLeft(-10);
        surface.SetScaleTop(5);
        surface.SetScaleWidth(20);
        surface.SetScaleHeight(-10);
        surface.Cls();
    }
    QRgb PixelAt(int x, int y) const {
        const QImage image = surface.Image();
        const qreal r = image.devicePixelRatio();
        return image.pixel(static_cast<int>(x * r), static_cast<int>(y * r));
    }
    PlotSurface surface;
};

TEST_F(UserWindowOnSurface, MapsUserUnitsToPixelsBothWays) {
    EXPECT_EQ(surface.ToPixel({-10, 5}), QPointF(0, 0));
    EXPECT_EQ(surface.ToPixel({0, 0}), QPointF(100, 50));
    EXPECT_EQ(surface.ToPixel({10, -5}), QPointF(200, 100));
    EXPECT_EQ(surface.FromPixel({50, 25}), QPointF(-5, 2.5));
    const QPointF p(3.25, -1.75);
    EXPECT_EQ(surface.FromPixel(surface.ToPixel(p)), p);
}

TEST_F(UserWindowOnSurface, LineAcrossTheSurfaceIsRetained) {
    surface.Line(-10, 0, 10, 0, Qt::red);  // the x axis, pixel row 50
    EXPECT_EQ(surface.CurrentX, 10.0);
    for (int x : {0, 57, 199})
        EXPECT_EQ(PixelAt(x, 50), QColor(Qt::red).rgb()) << x;
    EXPECT_EQ(PixelAt(100, 20), QColor(Qt::white).rgb());

    // Kept across repaints, and stretched with a resize so it stays on the user scale's y = 0.
    surface.resize(300, 150);
    surface.repaint();
    EXPECT_EQ(surface.ToPixel({0, 0}), QPointF(150, 75));
    for (int x : {0, 85, 299})
        EXPECT_EQ(PixelAt(x, 75), QColor(Qt::red).rgb()) << x;
    EXPECT_EQ(PixelAt(85, 50), QColor(Qt::white).rgb());
    EXPECT_EQ(PixelAt(250, 120), QColor(Qt::white).rgb());
}

TEST_F(UserWindowOnSurface, PointsClearAndText) {
    surface.PSet(0, 0, Qt::blue);
    EXPECT_EQ(PixelAt(100, 50), QColor(Qt::blue).rgb());
    surface.Cls();
    EXPECT_EQ(PixelAt(100, 50), QColor(Qt::white).rgb());

    surface.CurrentX = -10;
    surface.CurrentY = 5;
    surface.SetForeColor(Qt::black);
    surface.Print(QStringLiteral("88"));
    EXPECT_GT(surface.CurrentX, -10.0);
    bool inked = false;
    for (int x = 0; x < 20 && !inked; ++x) {
        for (int y = 0; y < 20 && !inked; ++y)
            inked = PixelAt(x, y) != QColor(Qt::white).rgb();
    }
    EXPECT_TRUE(inked);
}

// The inked rectangle of the surface's picture.
QRect InkIn(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST_F(UserWindowOnSurface, AResizedSurfaceKeepsItsTextsSizeAndMovesThemWithTheScale) {
    surface.CurrentX = 0;
    surface.CurrentY = 0;
    surface.SetForeColor(Qt::black);
    surface.Print(QStringLiteral("-3"));
    const QRect before = InkIn(surface.Image().convertToFormat(QImage::Format_RGB32));
    ASSERT_FALSE(before.isEmpty());
    surface.resize(400, 300);
    const QImage image = surface.Image().convertToFormat(QImage::Format_RGB32);
    const QRect after = InkIn(image);
    const qreal ratio = image.devicePixelRatio();
    EXPECT_NEAR(after.width(), before.width(), ratio);
    EXPECT_NEAR(after.height(), before.height(), ratio);
    // Still starting at the user point (0, 0), now the middle of the larger surface.
    EXPECT_NEAR(after.left() / ratio, 200, 3);
    EXPECT_NEAR(after.top() / ratio, 150, 8);
}

TEST_F(UserWindowOnSurface, BitmapRoundTrip) {
    surface.Line(-10, 5, 10, -5, Qt::darkGreen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fun1.bmp"));
    ASSERT_TRUE(surface.SaveBitmap(path));
    QImage loaded(path, "BMP");
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), surface.Image().size());
    EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32),
              surface.Image().convertToFormat(QImage::Format_RGB32));
}

TEST(PixelScale, FollowsTheSizeUntilAUserScaleIsSet) {
    PlotSurface surface;
    surface.resize(80, 40);
    EXPECT_EQ(surface.ScaleWidth(), 80);
    EXPECT_EQ(surface.ScaleHeight(), 40);
    EXPECT_EQ(surface.ToPixel({10, 10}), QPointF(10, 10));
}

TEST(ProgressStrip, ClampsAndRepaintsOnlyWhenThePixelWidthChanges) {
    QWidget window;
    window.resize(400, 100);
    ProgressStrip strip(&window);
    strip.setGeometry(10, 10, 0, 16);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int before = strip.repaintCount();

    strip.ShowProgress(50, 100, 0, 2.0);
    EXPECT_EQ(strip.width(), 100);
    EXPECT_EQ(strip.repaintCount(), before + 1);
    strip.ShowProgress(50.2, 100, 0, 2.0);  // the same pixel width: no repaint
    EXPECT_EQ(strip.repaintCount(), before + 1);
    strip.ShowProgress(500, 100, 0, 2.0);  // clamped to the maximum
    EXPECT_EQ(strip.width(), 200);
    strip.ShowProgress(-5, 100, 0, 2.0);  // clamped to the minimum
    EXPECT_EQ(strip.width(), 0);
    EXPECT_EQ(strip.x(), 10);  // the left edge stays
}

TEST(ProgressStrip, IsReadAsProgressWithItsValueAndPaintsWithoutWarnings) {
    testing::QtWarnings warnings;
    QWidget window;
    window.resize(400, 100);
    ProgressStrip strip(&window);
    strip.setGeometry(10, 10, 0, 16);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::ProgressBar);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("进度"));
    ASSERT_NE(read->valueInterface(), nullptr);
    EXPECT_EQ(read->valueInterface()->currentValue().toInt(), 0);
    strip.ShowProgress(30, 200, 0, 1.0);
    EXPECT_EQ(read->valueInterface()->currentValue().toInt(), 15);
    EXPECT_EQ(read->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("15%"));
    // Back to nothing, as a run ending or a new one starting leaves it.
    strip.SetPixelWidth(0);
    EXPECT_EQ(read->valueInterface()->currentValue().toInt(), 0);
    strip.repaint();
    EXPECT_EQ(warnings.Take(), QStringList{});
}

}  // namespace
}  // namespace quorvane::controls

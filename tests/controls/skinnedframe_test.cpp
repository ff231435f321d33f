#include "controls/skinnedframe.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "controls/captionbuttons.h"
#include "controls/skin.h"

namespace quorvane::controls {
namespace {

class Frame : public ::testing::Test {
  protected:
    void SetUp() override {
        host.setWindowFlags(Qt::FramelessWindowHint);
        host.setGeometry(100, 100, 300, 200);
        frame = new SkinnedFrame(&host);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    QWidget* Part(SkinnedFrame::Direction direction) { return frame->edge(direction); }
    QWidget* Title() { return frame->titleStrip(); }
    // Presses at `from` on a part and releases `by` pixels further.
    void Drag(QWidget* part, QPoint from, QPoint by) {
        QTest::mousePress(part, Qt::LeftButton, {}, from);
        QTest::mouseRelease(part, Qt::LeftButton, {}, from + by);
    }

    QWidget host;
    SkinnedFrame* frame = nullptr;
};

TEST_F(Frame, CoversTheHostAndLaysOutItsParts) {
    EXPECT_EQ(frame->geometry(), host.rect());
    EXPECT_EQ(Title()->geometry(), QRect(0, 0, 300, 29));
    EXPECT_EQ(Part(SkinnedFrame::Left)->width(), 5);
    EXPECT_EQ(Part(SkinnedFrame::Bottom)->geometry(), QRect(0, 195, 300, 5));
    EXPECT_EQ(Part(SkinnedFrame::TopRight)->geometry(), QRect(291, 0, 9, 9));
    EXPECT_EQ(Part(SkinnedFrame::Left)->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(Part(SkinnedFrame::BottomRight)->cursor().shape(), Qt::SizeFDiagCursor);

    host.resize(400, 250);
    EXPECT_EQ(frame->geometry(), host.rect());
    EXPECT_EQ(Part(SkinnedFrame::Right)->x(), 395);
}

TEST_F(Frame, LeftEdgeDragMovesAndNarrowsOnceAtRelease) {
    QSignalSpy layouts(frame, &SkinnedFrame::Resize);
    QTest::mousePress(Part(SkinnedFrame::Left), Qt::LeftButton, {}, {2, 50});
    QTest::mouseMove(Part(SkinnedFrame::Left), {12, 50});
    EXPECT_EQ(host.geometry(), QRect(100, 100, 300, 200));  // nothing while dragging
    QTest::mouseRelease(Part(SkinnedFrame::Left), Qt::LeftButton, {}, {12, 50});
    // 10 pixels are 150 twips: the left side moves 150 twips right, the width loses 150.
    EXPECT_EQ(host.geometry(), QRect(110, 100, 290, 200));
    EXPECT_GE(layouts.size(), 1);
}

TEST_F(Frame, ResizeTableByGrip) {
    Drag(Part(SkinnedFrame::BottomRight), {4, 4}, {20, 10});
    EXPECT_EQ(host.geometry(), QRect(100, 100, 320, 210));
    Drag(Part(SkinnedFrame::TopLeft), {4, 4}, {-10, -20});
    EXPECT_EQ(host.geometry(), QRect(90, 80, 330, 230));
    Drag(Part(SkinnedFrame::TopRight), {4, 4}, {10, 5});
    EXPECT_EQ(host.geometry(), QRect(90, 85, 340, 225));
    Drag(Part(SkinnedFrame::Right), {2, 50}, {-500, 0});  // refused: a negative width
    EXPECT_EQ(host.geometry(), QRect(90, 85, 340, 225));
}

TEST_F(Frame, FixedSingleNeitherResizesNorMaximises) {
    frame->SetFixedSingle(true);
    EXPECT_EQ(Part(SkinnedFrame::Left)->cursor().shape(), Qt::ArrowCursor);
    Drag(Part(SkinnedFrame::Left), {2, 50}, {10, 0});
    EXPECT_EQ(host.geometry(), QRect(100, 100, 300, 200));
    QTest::mouseDClick(Title(), Qt::LeftButton, {}, {100, 10});
    EXPECT_FALSE(host.isMaximized());
}

TEST_F(Frame, DoubleClickOnTheTitleMaximisesAndRestores) {
    QTest::mouseDClick(Title(), Qt::LeftButton, {}, {100, 10});
    EXPECT_TRUE(host.isMaximized());
    EXPECT_EQ(Part(SkinnedFrame::Left)->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseDClick(Title(), Qt::LeftButton, {}, {100, 10});
    EXPECT_FALSE(host.isMaximized());
}

TEST_F(Frame, CaptionAlsoTitlesTheHostWindow) {
    frame->SetCaption(QStringLiteral("大数计算"));
    EXPECT_EQ(frame->Caption(), QStringLiteral("大数计算"));
    EXPECT_EQ(host.windowTitle(), QStringLiteral("大数计算"));
}

TEST_F(Frame, AssistiveTechnologyMeetsAWindowNamedByItsCaption) {
    frame->SetCaption(QStringLiteral("统计计算"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&host);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("统计计算"));
    // No title-bar role, which screen readers on Linux read as a text box; the strip is a label
    // with the caption.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(frame)->role(), QAccessible::Grouping);
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(Title());
    EXPECT_EQ(strip->role(), QAccessible::StaticText);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("统计计算"));

    frame->AnnounceAsDialog();
    EXPECT_EQ(window->role(), QAccessible::Dialog);
}

TEST_F(Frame, LooksFollowTheActiveWindow) {
    host.activateWindow();
    QTRY_VERIFY(host.isActiveWindow());
    EXPECT_TRUE(frame->activeLook());
    QWidget other;
    other.setGeometry(500, 100, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!frame->activeLook());
    host.activateWindow();
    QTRY_VERIFY(frame->activeLook());
}

TEST_F(Frame, CutOutlineCutsExactlyTheMagentaPixels) {
    frame->CutOutline(&host);
    const QRegion mask = host.mask();
    const QImage top = skin::Frame(true, 1.0).top;
    int holes = 0;
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 300; ++x) {
            // The picture at the left corner, its last five columns at the right corner.
            QRgb pixel = 0;
            if (x < top.width()) pixel = top.pixel(x, y);
            if (x >= 295) pixel = top.pixel(top.width() - (300 - x), y);
            const bool magenta = y <= 5 && pixel == skin::kTransparent;
            holes += magenta ? 1 : 0;
            EXPECT_EQ(mask.contains(QPoint(x, y)), !magenta) << x << "," << y;
        }
    }
    EXPECT_GT(holes, 0);
    EXPECT_TRUE(mask.contains(QPoint(150, 150)));
}

TEST_F(Frame, BackgroundEventsPassThrough) {
    QSignalSpy clicks(frame, &SkinnedFrame::Click);
    QSignalSpy downs(frame, &SkinnedFrame::MouseDown);
    QTest::mouseClick(frame, Qt::LeftButton, {}, {150, 100});
    EXPECT_EQ(clicks.size(), 1);
    ASSERT_EQ(downs.size(), 1);
    EXPECT_FLOAT_EQ(downs[0][3].toFloat(), 100.0f);
}

// What the close button sees of a window's computation.
struct Computation {
    bool running() const { return underWay; }
    void Stop() { ++stops; }
    bool underWay = false;
    int stops = 0;
};

TEST_F(Frame, EscStopsARunningComputationAndClosesOnlyWhenNoneRuns) {
    struct Case {
        bool underWay;
        int stops;
        int closes;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        Computation run{c.underWay};
        int closes = 0;
        QWidget window;
        auto* skinned = new SkinnedFrame(&window);
        skinned->AddCloseButton([&closes] { ++closes; }, run);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(run.stops, c.stops) << c.underWay;
        EXPECT_EQ(closes, c.closes) << c.underWay;
    }
}

TEST_F(Frame, EscAndTheCloseButtonCloseAWindowWithoutComputations) {
    QWidget window;
    auto* skinned = new SkinnedFrame(&window);
    int closes = 0;
    CaptionButtons* button = skinned->AddCloseButton([&closes] { ++closes; });
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    emit button->Click();
    EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace quorvane::controls

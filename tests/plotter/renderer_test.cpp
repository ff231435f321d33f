#include "plotter/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/utf.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The print form of an integer, written out independently of the code under test.
std::string Printed(int value) {
    std::string text = value >= 0 ? " " : "";
    text.append(std::to_string(value)).push_back(' ');
    return text;
}

using Stroke = RecordingCanvas::Stroke;
using Text = RecordingCanvas::Text;

// A 600 by 300 pixel surface (standard window 20 by 10) with a 10 by 20 pixel character cell:
// one cell is 1/3 unit wide and 2/3 unit high.
class Drawing : public ::testing::Test {
  protected:
    std::vector<Stroke> StrokesIn(Colour colour) const {
        std::vector<Stroke> found;
        for (const Stroke& s : canvas.All<Stroke>()) {
            if (s.colour == colour) found.push_back(s);
        }
        return found;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> found;
        for (const Text& t : canvas.All<Text>())
            found.push_back(ToUtf8(t.text));
        return found;
    }
    bool EndsCleared() const {
        return !canvas.calls.empty() &&
               std::holds_alternative<RecordingCanvas::Cleared>(canvas.calls.back());
    }

    RecordingCanvas canvas;
    PlotColours colours;
    testing::RecordingSink sink;
    Renderer renderer{canvas, colours, sink};
};

TEST_F(Drawing, StandardAxesThirtyTicksAndTheirLabels) {
    ASSERT_TRUE(renderer.BuildStandardAxes());
    EXPECT_EQ(canvas.Window(), (UserWindow{-10, -5, 20, 10}));
    EXPECT_EQ(StrokesIn(colours.AxesColour),
              (std::vector<Stroke>{{-10, 0, 10, 0, colours.AxesColour},
                                   {0, -5, 0, 5, colours.AxesColour}}));

    const std::vector<Stroke> ticks = StrokesIn(colours.TickColour);
    ASSERT_EQ(ticks.size(), 30u);
    for (int i = 0; i < 10; ++i) {  // y axis: surface y -5 .. 4, reaching 20/50 to the right
        EXPECT_EQ(ticks[i], (Stroke{0, i - 5.0, 0.4, i - 5.0, colours.TickColour}));
    }
    for (int i = 0; i < 20; ++i) {  // x axis: -10 .. 9, reaching 10/50 up
        EXPECT_EQ(ticks[10 + i], (Stroke{i - 10.0, 0, i - 10.0, -0.2, colours.TickColour}));
    }

    // On this surface a unit is three cells: the y label -1 would lie on the x label -1, and the
    // x label -10, moved inside the left edge, on -9. Those two are left out.
    std::vector<std::string> expected;
    for (int y = 5; y >= -4; --y) {
        if (y != 0 && y != -1) expected.push_back(Printed(y));
    }
    for (int x = -10; x <= 9; ++x) {
        if (x != 0 && x != -9) expected.push_back(Printed(x));
    }
    expected.push_back(" 0 ");
    EXPECT_EQ(Texts(), expected);

    const std::vector<Text> texts = canvas.All<Text>();
    const double cellW = 1.0 / 3.0, cellH = 2.0 / 3.0;
    // y labels: one column, three cells ("-10") left of the axis, centred on the tick; the one
    // at the top edge moved down just inside the surface.
    EXPECT_DOUBLE_EQ(texts[0].x, -3 * cellW);
    EXPECT_DOUBLE_EQ(texts[0].y, -5);
    EXPECT_DOUBLE_EQ(texts[1].y, -4 - cellH / 2);
    // x labels: one cell left of the tick, half a cell below the axis; the one at the left edge
    // moved just inside.
    EXPECT_DOUBLE_EQ(texts[8].x, -10);
    EXPECT_DOUBLE_EQ(texts[9].x, -8 - cellW);
    EXPECT_DOUBLE_EQ(texts[8].y, cellH / 2);
    EXPECT_DOUBLE_EQ(texts.back().x, -2 * cellW);
    EXPECT_TRUE(sink.messages.empty());
}

struct StepCase {
    const char* name;
    UserWindow window;
    std::vector<double> xTicks;
};

class TickSteps : public Drawing, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TickSteps, XTicksAt) {
    canvas.SetWindow(GetParam().window);
    EXPECT_TRUE(renderer.DrawTicks());
    std::vector<double> xs;
    for (const Stroke& s : StrokesIn(colours.TickColour)) {
        if (s.y1 == 0 && s.x1 == s.x2) xs.push_back(s.x1);
    }
    EXPECT_EQ(xs, GetParam().xTicks);
}

const StepCase kStepCases[] = {
    {"TenthOfTheWidthFarFromTheOrigin",
     {-100, -5, 200, 10},
     {-100, -80, -60, -40, -20, 0, 20, 40, 60, 80}},
    {"UnitNearTheOrigin", {-2.5, -5, 5, 10}, {-2, -1, 0, 1, 2}},
    // A width under ten units far out would give a step of 0: unit steps instead.
    {"ZeroStepBecomesOne", {30.5, -5, 4, 10}, {30, 31, 32, 33, 34}},
};
INSTANTIATE_TEST_SUITE_P(Windows, TickSteps, ::testing::ValuesIn(kStepCases), NameOf<StepCase>);

TEST_F(Drawing, TickLimitClearsTheSurface) {
    canvas.SetWindow({-5, -5, 3000, 10});
    EXPECT_FALSE(renderer.DrawTicks());
    EXPECT_EQ(sink.messages, std::vector<std::string>{" 单位长度过小！"});
    EXPECT_EQ(StrokesIn(colours.TickColour).size(), 2500u);
    EXPECT_TRUE(EndsCleared());
}

TEST_F(Drawing, WindowOutOfSixteenBitsIsRefused) {
    for (const UserWindow& w : {UserWindow{-40000, -5, 20, 10}, UserWindow{32760, -5, 20, 10},
                                UserWindow{-10, 32768, 20, 10}}) {
        canvas.calls.clear();
        sink.messages.clear();
        canvas.SetWindow(w);
        renderer.DrawGrid();
        renderer.DrawPiGrid();
        renderer.DrawPiMarks();
        EXPECT_TRUE(StrokesIn(colours.GridColour).empty());
        EXPECT_TRUE(StrokesIn(colours.PiTickColour).empty());
        EXPECT_TRUE(StrokesIn(colours.TickColour).empty());
        EXPECT_EQ(sink.messages, std::vector<std::string>(3, "坐标超出范围！"));
    }
}

TEST_F(Drawing, PiMarksOnTheStandardWindow) {
    canvas.SetWindow({-10, -5, 20, 10});
    renderer.DrawPiMarks();
    const std::vector<Stroke> marks = StrokesIn(colours.PiTickColour);
    ASSERT_EQ(marks.size(), 13u);
    EXPECT_NEAR(marks.front().x1, -3 * 3.14159265358979, 1e-12);
    EXPECT_NEAR(marks.back().x1, 3 * 3.14159265358979, 1e-9);
    // At a cell of a third of a unit the labels are wider than the marks are apart: every
    // other one is shown, so none lies on the next.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"-3π", "-2π", "-1π", "1/2π", "3/2π", "5/2π"}));
}

// With the integer labels and the π marks the origin's "0" is printed once.
TEST_F(Drawing, TheOriginsZeroIsPrintedOnce) {
    canvas.SetWindow({-10, -5, 20, 10});
    renderer.DrawTicks();
    renderer.DrawPiMarks();
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(" 0 ")), 1);
}

// Whatever the window, the π labels lie in their own row under the integer labels, apart from
// each other, and inside the surface.
TEST_F(Drawing, PiLabelsNeverOverlapAndStayInside) {
    const auto cells = [](const std::u16string& text) {
        return static_cast<double>(text.size() + std::count(text.begin(), text.end(), u'π'));
    };
    for (const UserWindow window : {UserWindow{-10, -5, 20, 10}, UserWindow{-40, -5, 80, 10},
                                    UserWindow{-3, -9.5, 6, 10}, UserWindow{0.5, -5, 4, 10}}) {
        canvas.calls.clear();
        canvas.SetWindow(window);
        const double cellW = canvas.CharacterCell().Width, cellH = canvas.CharacterCell().Height;
        renderer.DrawTicks();
        const std::size_t integers = canvas.All<Text>().size();
        renderer.DrawPiMarks();
        const std::vector<Text> texts = canvas.All<Text>();
        double free = -1e300;
        for (std::size_t i = integers; i < texts.size(); ++i) {
            const Text& t = texts[i];
            const double width = cells(t.text) * cellW;
            EXPECT_GE(t.x, window.ScaleLeft) << ToUtf8(t.text);
            EXPECT_LE(t.x + width, window.ScaleLeft + window.ScaleWidth + 1e-9) << ToUtf8(t.text);
            EXPECT_LE(t.y + cellH, window.ScaleTop + window.ScaleHeight + 1e-9);
            EXPECT_GE(t.x, free) << ToUtf8(t.text);
            free = t.x + width;
            if (window.ScaleTop + window.ScaleHeight > 3 * cellH) {
                EXPECT_GE(t.y, 1.5 * cellH);  // below the integer labels' row
            }
        }
    }
}

TEST_F(Drawing, GridIsOneUnitThenAxesAndTicks) {
    canvas.SetWindow({-10, -5, 20, 10});
    renderer.DrawGrid();
    const std::vector<Stroke> grid = StrokesIn(colours.GridColour);
    ASSERT_EQ(grid.size(), 30u);
    EXPECT_EQ(grid.front(), (Stroke{-10, -5, 10, -5, colours.GridColour}));
    EXPECT_EQ(grid.back(), (Stroke{9, -5, 9, 5, colours.GridColour}));
    EXPECT_EQ(StrokesIn(colours.AxesColour).size(), 2u);
    EXPECT_EQ(StrokesIn(colours.TickColour).size(), 30u);

    canvas.calls.clear();
    renderer.DrawPiGrid();
    EXPECT_EQ(StrokesIn(colours.GridColour).size(), 13u);
}

TEST_F(Drawing, ZeroSizedSurfaceDrawsNothing) {
    canvas.Resize({0, 300});
    const UserWindow before = canvas.Window();
    EXPECT_FALSE(renderer.BuildStandardAxes());
    renderer.ApplyWindow({-1, -1, 2, 2});
    renderer.DrawGrid();
    renderer.DrawPiMarks();
    PlotFunction f;
    f.Resize(2);
    renderer.PlotPoints(f, FunctionKind::Cartesian, colours.FunctionColour);
    EXPECT_EQ(canvas.Window(), before);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_TRUE(sink.messages.empty());
}

PlotFunction Samples(std::vector<double> xs, std::vector<double> ys) {
    PlotFunction f;
    f.Resize(static_cast<int>(xs.size()));
    for (int i = 0; i < f.PointCount(); ++i) {
        f.XValues[i] = xs[i];
        f.YValues[i] = ys[i];
    }
    return f;
}

struct JoinCase {
    const char* name;
    double height;
    std::vector<double> ys;
    std::size_t joined;
};

class Joining : public Drawing, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Joining, NeighboursCloserThanHalfTheHeight) {
    const JoinCase& c = GetParam();
    canvas.SetWindow({-10, -c.height / 2, 20, c.height});
    std::vector<double> xs(c.ys.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = static_cast<double>(i);
    renderer.PlotPoints(Samples(xs, c.ys), FunctionKind::Cartesian, colours.FunctionColour);
    EXPECT_EQ(canvas.All<RecordingCanvas::Dot>().size(), c.ys.size());
    EXPECT_EQ(StrokesIn(colours.FunctionColour).size(), c.joined);
}

const JoinCase kJoinCases[] = {
    // tan either side of the pole at π/2: the jump is far more than 5.
    {"TanPoleStaysOpen",
     10,
     {std::tan(1.0), std::tan(1.2), std::tan(1.4), std::tan(1.6), std::tan(1.8)},
     2},
    {"JustUnderHalfIsJoined", 10, {0, 4.99, 0}, 2},
    {"HalfIsNotJoined", 10, {0, 5, 0}, 0},
    // A window lower than 2 units still joins its close neighbours.
    {"LowWindowStillJoins", 1.2, {0, 0.1, 0.2, 0.9}, 2},
    // A negative height (the custom window takes any sign) joins by its size.
    {"NegativeHeightJoins", -10, {0, 1, 2}, 2},
};
INSTANTIATE_TEST_SUITE_P(Samples, Joining, ::testing::ValuesIn(kJoinCases), NameOf<JoinCase>);

// The ink rectangle of a printed text: its characters, the blanks around them left out, a cell
// each ("π" two).
struct InkRect {
    double left, top, right, bottom;
};
InkRect InkOf(const Text& t, Extent cell) {
    const std::size_t first = t.text.find_first_not_of(u' ');
    const std::size_t last = t.text.find_last_not_of(u' ');
    double cells = 0;
    for (std::size_t i = first; i <= last; ++i)
        cells += t.text[i] == u'π' ? 2 : 1;
    const double left = t.x + static_cast<double>(first) * cell.Width;
    return {left, t.y, left + cells * cell.Width, t.y + cell.Height};
}

// Zoomed in and out about the middle, on a wide and a narrow surface, with the π marks too: no
// two labels' rectangles ever meet, nor stand side by side closer than half a cell (touching
// labels read as one number).
TEST(AxisLabels, NeverLieOnOneAnotherAtAnyZoom) {
    for (const Extent pixels : {Extent{600, 300}, Extent{200, 300}, Extent{900, 120}}) {
        for (int step = -14; step <= 14; ++step) {
            RecordingCanvas canvas(pixels, {8, 16});
            PlotColours colours;
            testing::RecordingSink sink;
            Renderer renderer(canvas, colours, sink);
            const double factor = std::pow(1.25, step);
            const double height = 10 * factor;
            const double width = height * pixels.Width / pixels.Height;
            // Off centre, so that the edges fall at uneven places.
            canvas.SetWindow({-width / 2 + 0.37 * factor, -height / 2, width, height});
            renderer.DrawTicks();
            renderer.DrawPiMarks();
            const std::vector<Text> texts = canvas.All<Text>();
            const Extent cell = canvas.CharacterCell();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    const InkRect a = InkOf(texts[i], cell);
                    const InkRect b = InkOf(texts[j], cell);
                    const double gap = cell.Width / 2.0;
                    const bool meet = a.left < b.right + gap && b.left < a.right + gap &&
                                      a.top < b.bottom && b.top < a.bottom;
                    ASSERT_FALSE(meet) << "zoom step " << step << " on " << pixels.Width << "x"
                                       << pixels.Height << ": '" << ToUtf8(texts[i].text)
                                       << "' and '" << ToUtf8(texts[j].text) << "'";
                }
            }
        }
    }
}

TEST_F(Drawing, GraphAtSurfacePointsWithYDown) {
    canvas.SetWindow({-10, -5, 20, 10});
    renderer.PlotPoints(Samples({1, 2}, {3, 4}), FunctionKind::Cartesian, colours.FunctionColour);
    EXPECT_EQ(canvas.All<RecordingCanvas::Dot>(),
              (std::vector<RecordingCanvas::Dot>{{1, -3, colours.FunctionColour},
                                                 {2, -4, colours.FunctionColour}}));
    EXPECT_EQ(StrokesIn(colours.FunctionColour),
              (std::vector<Stroke>{{2, -4, 1, -3, colours.FunctionColour}}));
}

TEST_F(Drawing, AnUndefinedSampleIsAGapInTheGraph) {
    canvas.SetWindow({-10, -5, 20, 10});
    const double gap = std::nan("");
    // Two pieces, then a lone point: no dot at a gap and no line across one, in either
    // coordinate (a parametric x(t) can be undefined too).
    renderer.PlotPoints(Samples({1, 2, 3, 4, 5, gap, 7}, {1, 1, gap, 1, 1, 1, 1}),
                        FunctionKind::Cartesian, colours.FunctionColour);
    EXPECT_EQ(canvas.All<RecordingCanvas::Dot>().size(), 5u);
    EXPECT_EQ(StrokesIn(colours.FunctionColour),
              (std::vector<Stroke>{{2, -1, 1, -1, colours.FunctionColour},
                                   {5, -1, 4, -1, colours.FunctionColour}}));
}

TEST_F(Drawing, ASetOfPointsIsACrossAtEachPointAndNothingBetween) {
    canvas.SetWindow({-10, -5, 20, 10});  // 30 pixels a unit: 3 pixels are 0.1
    const PlotLabels labels =
        renderer.PlotPoints(Samples({1, 4}, {3, -2}), FunctionKind::Points, colours.FunctionColour);
    EXPECT_EQ(ToUtf8(labels.FunName), "数据点 2 个");
    EXPECT_EQ(canvas.All<RecordingCanvas::Dot>(),
              (std::vector<RecordingCanvas::Dot>{{1, -3, colours.FunctionColour},
                                                 {4, 2, colours.FunctionColour}}));
    const std::vector<Stroke> strokes = StrokesIn(colours.FunctionColour);
    ASSERT_EQ(strokes.size(), 4u);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Stroke& s = strokes[i];
        const double cx = i < 2 ? 1 : 4, cy = i < 2 ? -3 : 2;
        EXPECT_NEAR((s.x1 + s.x2) / 2, cx, 1e-12) << i;
        EXPECT_NEAR((s.y1 + s.y2) / 2, cy, 1e-12) << i;
        EXPECT_NEAR(std::fabs(s.x2 - s.x1), 0.2, 1e-12) << i;
        EXPECT_NEAR(std::fabs(s.y2 - s.y1), 0.2, 1e-12) << i;
    }
}

TEST(Labels, FourKinds) {
    PlotFunction f;
    f.FunExpr = u"A^2";
    f.FunExprX = u"sinA";
    f.YMax = 25;
    f.YMin = 0.0001;
    struct Row {
        FunctionKind kind;
        const char* name;
        const char* maxMin;
    };
    for (const Row& row :
         {Row{FunctionKind::Cartesian, "Y= A^2", "Ymax=25 Ymin=0.0001"},
          Row{FunctionKind::Polar, "p= A^2", "pmax=25 pmin=0.0001"},
          Row{FunctionKind::Parametric, "X= sinA  Y=A^2", "Ymax=25 Ymin=0.0001"},
          Row{FunctionKind::ParametricPolar, "θ= sinA  p=A^2", "pmax=25 pmin=0.0001"}}) {
        const PlotLabels labels = LabelsFor(f, row.kind);
        EXPECT_EQ(ToUtf8(labels.FunName), row.name);
        EXPECT_EQ(ToUtf8(labels.MaxMin), row.maxMin);
    }
}

TEST(Labels, IntegersAndPiMultiples) {
    EXPECT_EQ(ToUtf8(PrintedInteger(7)), " 7 ");
    EXPECT_EQ(ToUtf8(PrintedInteger(0)), " 0 ");
    EXPECT_EQ(ToUtf8(PrintedInteger(-12)), "-12 ");
    EXPECT_EQ(ToUtf8(PiLabel(1)), "1/2π");
    EXPECT_EQ(ToUtf8(PiLabel(-3)), "-3/2π");
    EXPECT_EQ(ToUtf8(PiLabel(-6)), "-3π");
    EXPECT_EQ(ToUtf8(PiLabel(2)), "1π");
}

TEST(MovedCopy, ShiftsTheCopyOnly) {
    const PlotFunction f = Samples({1, 2}, {3, 4});
    const PlotFunction moved = MovedCopy(f, 1, 2);
    EXPECT_EQ(moved.XValues[0], -1);
    EXPECT_EQ(moved.YValues[1], 5);
    EXPECT_EQ(f.XValues[0], 1);
}

}  // namespace
}  // namespace quorvane::plotter

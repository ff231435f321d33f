// The analysis of a graph without windows: points of interest through the analysis library, the
// trace's points, zoom and pan windows, the value table.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "plotter/marks.h"
#include "plotter/pointsofinterest.h"
#include "plotter/trace.h"
#include "plotter/valuetable.h"
#include "plotter/zoom.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<std::string> Utf8(const std::vector<std::u16string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::u16string& line : lines)
        out.push_back(ToUtf8(line));
    return out;
}

class GraphAnalysis : public ::testing::Test {
  protected:
    analysis::ExpressionFunction& F(const char16_t* expression) {
        functions.push_back(std::make_unique<analysis::ExpressionFunction>(
            expression, [] { return AngleUnit::Radians; }));
        return *functions.back();
    }
    std::vector<std::unique_ptr<analysis::ExpressionFunction>> functions;
    testing::RecordingSink sink;
};

TEST_F(GraphAnalysis, ZerosOfTheSineOnTheStandardWindowToFifteenDigits) {
    // The standard window of a 4:3 surface: x from -20/3 to 20/3.
    const auto found = FindZeros(F(u"sin(A)").AsFunction(), -20.0 / 3, 20.0 / 3, sink);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->lines),
              (std::vector<std::string>{"零点 x=-6.28318530717959", "零点 x=-3.14159265358979",
                                        "零点 x=0", "零点 x=3.14159265358979",
                                        "零点 x=6.28318530717959"}));
    ASSERT_EQ(found->marks.points.size(), 5u);
    EXPECT_NEAR(found->marks.points[3].at.x, kPi, 1e-14);
    EXPECT_EQ(found->marks.points[3].at.y, 0.0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(GraphAnalysis, ExtremaOfACubicAndOfTheSine) {
    const auto cubic = FindTurningPoints(F(u"A^3-3*A").AsFunction(), -3, 3, sink);
    ASSERT_TRUE(cubic);
    EXPECT_EQ(Utf8(cubic->lines), (std::vector<std::string>{"极大值 (-1, 2)", "极小值 (1, -2)"}));
    const auto sine = FindTurningPoints(F(u"sin(A)").AsFunction(), -20.0 / 3, 20.0 / 3, sink);
    ASSERT_TRUE(sine);
    ASSERT_EQ(sine->marks.points.size(), 4u);  // ±π/2, ±3π/2
    EXPECT_NEAR(sine->marks.points[2].at.x, kPi / 2, 1e-7);
    EXPECT_EQ(ToUtf8(sine->lines[2]), "极大值 (1.5707963268, 1)");
}

TEST_F(GraphAnalysis, CrossingsOfAParabolaAndALine) {
    const auto found = FindCrossings(F(u"A^2").AsFunction(), F(u"A+2").AsFunction(), -5, 5, sink);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->lines), (std::vector<std::string>{"交点 (-1, 1)", "交点 (2, 4)"}));
}

TEST_F(GraphAnalysis, AxisCrossingsIncludeTheYIntercept) {
    const auto found = FindAxisCrossings(F(u"A^2-4").AsFunction(), -5, 5, sink);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->lines), (std::vector<std::string>{"与x轴交点 (-2, 0)", "与x轴交点 (2, 0)",
                                                            "与y轴交点 (0, -4)"}));
}

TEST_F(GraphAnalysis, NothingInRangeIsALineNotAMessage) {
    const auto found = FindZeros(F(u"A^2+1").AsFunction(), -5, 5, sink);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->lines), (std::vector<std::string>{ToUtf8(kNoZeros)}));
    EXPECT_TRUE(found->marks.points.empty());
    EXPECT_TRUE(sink.messages.empty());
}

// The finder's hard places as the analysis lists them: a stretch of zeros once, poles never, and
// roots denser than the scan could follow noted as the list's last line, not as a failure.
TEST_F(GraphAnalysis, StretchesOfZerosPolesAndDenseRoots) {
    auto found = FindZeros(F(u"A-A").AsFunction(), -5, 5, sink);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->lines), (std::vector<std::string>{"任意 A 都是解"}));
    found = FindCrossings(F(u"(A+abs(A))/2").AsFunction(), F(u"0").AsFunction(), -5, 5, sink);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->lines), (std::vector<std::string>{"在 [-5, 0] 上恒为 0"}));
    found = FindZeros(F(u"1/sin(A)-1000").AsFunction(), 3, 3.3, sink);
    ASSERT_TRUE(found);
    // sin(A) = 0.001 just before π; beyond it 1/sin(A) is negative: the pole is no zero.
    EXPECT_EQ(Utf8(found->lines), (std::vector<std::string>{"零点 x=3.14059265342313"}));
    found = FindZeros(F(u"sin(1/A)").AsFunction(), 0.000001, 0.00001, sink);
    ASSERT_TRUE(found);
    EXPECT_GT(found->lines.size(), 2u);
    EXPECT_EQ(ToUtf8(found->lines.back()), "根过于密集，可能有遗漏，请缩小区间");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(GraphAnalysis, IntegralOfTheSineIsTwoToThirteenDigits) {
    const auto found = FindIntegral(F(u"sin(A)").AsFunction(), 0, kPi, sink);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->lines.size(), 1u);
    const std::string line = ToUtf8(found->lines[0]);
    EXPECT_EQ(line.rfind("∫[0, 3.14159265358979] f(A)dA=", 0), 0u) << line;
    const std::size_t at = line.find("dA=") + 3;
    const double value = std::stod(line.substr(at, line.find(' ', at) - at));
    EXPECT_NEAR(value, 2.0, 2e-13);
    EXPECT_NE(line.find("误差≈"), std::string::npos);
    // The shaded area follows the curve from bound to bound.
    EXPECT_EQ(found->marks.area.front().x, 0.0);
    EXPECT_EQ(found->marks.area.back().x, kPi);
}

TEST_F(GraphAnalysis, BadQuestionsAreRefusedWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<std::optional<Findings>()> ask;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a tan pole inside the bounds",
         [&] { return FindIntegral(F(u"tan(A)").AsFunction(), 1, 2, sink); }, ""},
        {"bounds in the wrong order",
         [&] { return FindIntegral(F(u"sin(A)").AsFunction(), 2, 1, sink); }, ToUtf8(kBoundsOrder)},
        {"equal bounds", [&] { return FindIntegral(F(u"sin(A)").AsFunction(), 1, 1, sink); },
         ToUtf8(kBoundsOrder)},
        {"a second function that never evaluates",
         [&] {
             return FindCrossings(F(u"A").AsFunction(), F(u"ln(-1-A*A)").AsFunction(), -5, 5, sink);
         },
         ToUtf8(kSecondFails)},
        {"a function failing over the whole range",
         [&] { return FindZeros(F(u"ln(A)").AsFunction(), -5, -1, sink); }, ToUtf8(kFunctionFails)},
    };
    for (const Case& c : cases) {
        sink.messages.clear();
        EXPECT_FALSE(c.ask()) << c.name;
        ASSERT_EQ(sink.messages.size(), 1u) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(sink.messages[0], c.message) << c.name;
        }
    }
    // The pole is reported with where it is.
    sink.messages.clear();
    FindIntegral(F(u"tan(A)").AsFunction(), 1, 2, sink);
    EXPECT_NE(sink.messages[0].find("x≈1.57"), std::string::npos) << sink.messages[0];
}

TEST(Marks, DrawnIntoAPictureAsCrossesLabelsAndTheArea) {
    RecordingCanvas canvas;  // 600 by 300 pixels
    canvas.SetWindow({-5, -5, 10, 10});
    PlotMarks marks;
    marks.points.push_back({{1, 2}, PointLabel({1, 2})});
    DrawMarks(canvas, marks);
    using Stroke = RecordingCanvas::Stroke;
    const std::vector<Stroke> cross = canvas.All<Stroke>();
    ASSERT_EQ(cross.size(), 2u);
    for (const Stroke& s : cross) {  // both strokes cross at the surface point (1, -2)
        EXPECT_NEAR((s.x1 + s.x2) / 2, 1, 1e-12);
        EXPECT_NEAR((s.y1 + s.y2) / 2, -2, 1e-12);
        EXPECT_EQ(s.colour, kMarkColour);
    }
    ASSERT_EQ(canvas.All<RecordingCanvas::Text>().size(), 1u);
    EXPECT_EQ(ToUtf8(canvas.All<RecordingCanvas::Text>()[0].text), "(1, 2)");

    canvas.calls.clear();
    marks.points.clear();
    marks.area = {{0, 1}, {1, 3}};
    DrawMarks(canvas, marks);
    const std::vector<Stroke> area = canvas.All<Stroke>();
    ASSERT_EQ(area.size(), 60u);  // one per pixel column of the unit from 0 to 1
    for (const Stroke& s : area) {
        EXPECT_EQ(s.y1, 0.0);                     // from the axis
        EXPECT_NEAR(-s.y2, 1 + 2 * s.x1, 1e-12);  // to the curve
    }
}

// Labels of crowded marks over random layouts: each placed label inside the surface, clear of the
// others and of every cross; a label that finds no place is dropped, never drawn over another.
TEST(Marks, LabelsNeverOverlapOrRunPastTheEdge) {
    std::mt19937 random(20270104);
    const Extent surface{300, 200};
    for (int layout = 0; layout < 200; ++layout) {
        std::uniform_real_distribution<double> x(0, surface.Width), y(0, surface.Height);
        std::uniform_int_distribution<int> count(1, 30);
        std::vector<Point> points(static_cast<std::size_t>(count(random)));
        for (Point& p : points)
            p = {x(random), y(random)};
        const std::vector<Extent> sizes(points.size(), Extent{70, 13});
        const std::vector<std::optional<LabelBox>> boxes = PlaceLabels(points, sizes, surface);
        ASSERT_EQ(boxes.size(), points.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!boxes[i]) continue;
            const LabelBox& b = *boxes[i];
            EXPECT_GE(b.left, 0);
            EXPECT_GE(b.top, 0);
            EXPECT_LE(b.left + b.width, surface.Width);
            EXPECT_LE(b.top + b.height, surface.Height);
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                const Point p = points[j];
                const LabelBox cross{p.x - kMarkHalfPixels, p.y - kMarkHalfPixels,
                                     2 * kMarkHalfPixels, 2 * kMarkHalfPixels};
                EXPECT_FALSE(b.Overlaps(cross)) << layout << ": label " << i << ", cross " << j;
                if (j != i && boxes[j]) {
                    EXPECT_FALSE(b.Overlaps(*boxes[j])) << layout << ": " << i << ", " << j;
                }
            }
        }
    }
    // Alone, a label stands to the upper right, or on the free side at an edge.
    const auto alone = [&](Point p) { return *PlaceLabels({p}, {{70, 13}}, surface)[0]; };
    EXPECT_GT(alone({100, 100}).left, 100);
    EXPECT_LT(alone({100, 100}).top, 100);
    EXPECT_LT(alone({295, 100}).left, 295);  // at the right edge: on the left
    EXPECT_GT(alone({100, 5}).top, 5);       // at the top: below
}

TEST(Marks, TheLabelsWithoutAPlaceAreCountedInThePicture) {
    RecordingCanvas canvas;  // 600 by 300 pixels
    canvas.SetWindow({-5, -5, 10, 10});
    PlotMarks marks;
    // Forty points on one spot: one label fits, the rest are counted.
    for (int i = 0; i < 40; ++i)
        marks.points.push_back({{1, 2}, PointLabel({1, 2})});
    DrawMarks(canvas, marks);
    const auto texts = canvas.All<RecordingCanvas::Text>();
    ASSERT_FALSE(texts.empty());
    EXPECT_LT(texts.size(), 40u);
    EXPECT_EQ(ToUtf8(texts.back().text), ToUtf8(DroppedLabelsNote(40 - (texts.size() - 1))));
    EXPECT_EQ(ToUtf8(DroppedLabelsNote(3)), "…另有 3 个标记");
}

TEST(Marks, APointFoundTwiceIsMarkedOnce) {
    testing::RecordingSink sink;
    analysis::ExpressionFunction f(u"A^2-1", [] { return AngleUnit::Radians; });
    const std::optional<Findings> zeros = FindZeros(f.AsFunction(), -5, 5, sink);
    const std::optional<Findings> axes = FindAxisCrossings(f.AsFunction(), -5, 5, sink);
    ASSERT_TRUE(zeros && axes);
    const PlotMarks marks = MarksOf({&*zeros, &*axes});
    // (-1, 0) and (1, 0) both zeros and crossings of the x axis; (0, -1) the y axis.
    EXPECT_EQ(marks.points.size(), 3u);
}

// Trace: f by the engine at the pointer's x; the nearest sample on screen for curves.
TEST(Trace, CartesianPointIsTheEngineValueAtThePointersX) {
    PlotFunction record;
    record.Resize(11);
    for (int i = 0; i < 11; ++i) {
        record.XValues[i] = -5 + i;
        record.YValues[i] = std::sin(record.XValues[i]);
    }
    analysis::ExpressionFunction f(u"sin(A)", [] { return AngleUnit::Radians; });
    const auto point = TraceAtX(record, f.AsFunction(), 0.7);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->at.x, 0.7);
    EXPECT_EQ(FormatDouble(point->at.y), FormatDouble(std::sin(0.7)));
    EXPECT_EQ(point->sample, 6);                          // x = 1 is the nearest sample
    EXPECT_FALSE(TraceAtX(record, f.AsFunction(), 5.5));  // past the samples
    EXPECT_EQ(SampleAt(record, 99)->sample, 10);
    EXPECT_EQ(SampleAt(record, -1)->at, (Point{-5, std::sin(-5.0)}));
}

TEST(Trace, CurvesTakeTheSampleNearestOnScreen) {
    PlotFunction circle;
    circle.Resize(8);
    for (int i = 0; i < 8; ++i) {
        circle.XValues[i] = std::cos((i + 1) * kPi / 4);
        circle.YValues[i] = std::sin((i + 1) * kPi / 4);
    }
    const UserWindow window{-2, -2, 4, 4};
    const Extent pixels{400, 400};
    // The pixel of (0, 1.2), nearest to the sample at π/2 (sample 1).
    const Point pixel = ToPixel(window, pixels, {0, 1.2});
    EXPECT_EQ(NearestSample(circle, window, pixels, pixel)->sample, 1);
    EXPECT_FALSE(NearestSample(PlotFunction{}, window, pixels, pixel));
}

TEST(Zoom, ThePointUnderThePointerStaysPut) {
    const UserWindow window{-7.5, -5, 15, 10};
    const Extent pixels{600, 400};
    const Point pixel{123, 77};
    const Point user = FromPixel(window, pixels, pixel);
    for (const double factor : {1 / kZoomStep, kZoomStep, WheelFactor(3)}) {
        for (const ZoomAxes axes : {ZoomAxes::Both, ZoomAxes::XOnly, ZoomAxes::YOnly}) {
            const UserWindow zoomed = ZoomedAbout(window, user.x, -user.y, factor, axes);
            const Point after = FromPixel(zoomed, pixels, pixel);
            EXPECT_NEAR(after.x, user.x, 1e-12);
            EXPECT_NEAR(after.y, user.y, 1e-12);
            EXPECT_DOUBLE_EQ(zoomed.ScaleWidth, axes == ZoomAxes::YOnly ? 15 : 15 * factor);
            EXPECT_DOUBLE_EQ(zoomed.ScaleHeight, axes == ZoomAxes::XOnly ? 10 : 10 * factor);
        }
    }
    EXPECT_LT(WheelFactor(1), 1.0);  // a step towards the screen zooms in
    EXPECT_EQ(PannedBy(window, 1, -2), (UserWindow{-8.5, -3, 15, 10}));
}

TEST(ValueTable, RowsCountsAndTheCopiedText) {
    testing::RecordingSink sink;
    const TableRange range{0, 1, 0.25};
    const std::optional<int> rows = TableRowCount(range, sink);
    ASSERT_EQ(rows, 5);
    analysis::ExpressionFunction f(u"ln(A)", [] { return AngleUnit::Radians; });
    const std::vector<TableRow> table = ValueTable(range, *rows, f.AsFunction());
    EXPECT_EQ(ToUtf8(TableText(table)),
              "x\tf(x)\r\n0\t\r\n0.25\t-1.38629436111989\r\n0.5\t-0.693147180559945\r\n"
              "0.75\t-0.287682072451781\r\n1\t0\r\n");
    EXPECT_EQ(ToUtf8(table[0].yText), "无定义");
    // Steps of 0.1 reach 1 exactly as the eleventh row, without the drift of adding.
    EXPECT_EQ(TableRowCount({0, 1, 0.1}, sink), 11);
    EXPECT_EQ(TableRowCount({0, 32766, 1}, sink), 32767);
    EXPECT_TRUE(sink.messages.empty());

    struct Bad {
        TableRange range;
        std::u16string_view message;
    };
    for (const Bad& bad : {Bad{{0, 1, 0}, kTableStepZero}, Bad{{0, 1, -0.5}, kTableStepZero},
                           Bad{{1, 0, 0.5}, kTableOrder}, Bad{{0, 32767, 1}, kTableTooLong},
                           Bad{{0, 1, 1e-300}, kTableTooLong}}) {
        sink.messages.clear();
        EXPECT_FALSE(TableRowCount(bad.range, sink));
        EXPECT_EQ(sink.messages, (std::vector<std::string>{ToUtf8(bad.message)}));
    }
}

TEST(ValueTable, DefaultRangeIsTheVisibleOneInRoundSteps) {
    const TableRange range = DefaultTableRange(-7.5, 7.5);
    EXPECT_EQ(range.step, 1.0);
    EXPECT_EQ(range.start, -7.0);
    EXPECT_EQ(range.end, 7.0);
    EXPECT_EQ(DefaultTableRange(0, 0.3).step, 0.02);
}

}  // namespace
}  // namespace quorvane::plotter

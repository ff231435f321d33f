#include "plotter/legend.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/utf.h"
#include "tests/support/recordingcanvas.h"

namespace quorvane::plotter {
namespace {

// y = c over the whole standard window, sampled at every unit.
Curve Level(double c, Colour colour, const char16_t* expression) {
    Curve curve;
    curve.record.FunExpr = expression;
    curve.colour = colour;
    curve.record.Resize(21);
    for (int i = 0; i < 21; ++i) {
        curve.record.XValues[i] = -10 + i;
        curve.record.YValues[i] = c;
    }
    return curve;
}

const UserWindow kStandard{-10, -5, 20, 10};
const Extent kCell{1.0 / 3, 2.0 / 3};  // a 10 by 20 pixel cell on a 600 by 300 surface

TEST(Legend, OnlyTwoOrMoreVisibleCurvesHaveOne) {
    CurveList curves;
    curves.Add(Level(1, kCurvePalette[0], u"1"));
    EXPECT_TRUE(LegendEntries(curves).empty());
    curves.Add(Level(2, kCurvePalette[1], u"2"));
    EXPECT_EQ(LegendEntries(curves),
              (std::vector<LegendEntry>{{u"Y= 1", kCurvePalette[0], false},
                                        {u"Y= 2", kCurvePalette[1], false}}));
    curves.At(0).visible = false;
    EXPECT_TRUE(LegendEntries(curves).empty());
}

TEST(Legend, GoesToTheCornerWithTheFewestSamples) {
    CurveList curves;
    // Two lines along the top: the legend goes below.
    curves.Add(Level(4.6, kCurvePalette[0], u"4.6"));
    curves.Add(Level(4.2, kCurvePalette[1], u"4.2"));
    const std::vector<LegendEntry> entries = LegendEntries(curves);
    const LegendBox box = PlaceLegend(curves, entries, kStandard, kCell);
    EXPECT_GT(box.top, 0.0);   // in the lower half (surface y grows downwards)
    EXPECT_GT(box.left, 0.0);  // on the right, the first corner of a tie
    // Inside the window, and as wide as the longer text needs.
    EXPECT_GE(box.left, kStandard.ScaleLeft);
    EXPECT_LE(box.left + box.width, kStandard.ScaleLeft + kStandard.ScaleWidth);
    EXPECT_LE(box.top + box.height, kStandard.ScaleTop + kStandard.ScaleHeight);
    EXPECT_GE(box.width, 6 * kCell.Width);
    // Where the user dragged it, as fractions of the window.
    const LegendBox dragged = PlaceLegend(curves, entries, kStandard, kCell, Point{0.25, 0.5});
    EXPECT_DOUBLE_EQ(dragged.left, -5);
    EXPECT_DOUBLE_EQ(dragged.top, 0);
}

TEST(Legend, ADashedCurvesLineIsDashed) {
    RecordingCanvas canvas;
    canvas.SetWindow(kStandard);
    const std::vector<LegendEntry> entries = {{u"Y= A", kCurvePalette[0], false},
                                              {u"Y= (A)′", kCurvePalette[0], true}};
    DrawLegend(canvas, entries, LegendBox{-9, -4, 6, 3}, Rgb(0, 0, 0));
    int solid = 0, dashes = 0;
    for (const RecordingCanvas::Stroke& s : canvas.All<RecordingCanvas::Stroke>()) {
        if (s.colour != kCurvePalette[0]) continue;
        (s.y1 < -4 + 1.5 ? solid : dashes) += 1;
    }
    EXPECT_EQ(solid, 3);
    EXPECT_EQ(dashes, 9);
}

TEST(Legend, DrawsAFrameALineInEachColourAndTheTexts) {
    CurveList curves;
    curves.Add(Level(1, kCurvePalette[0], u"1"));
    curves.Add(Level(2, kCurvePalette[1], u"2*sin(A)"));
    RecordingCanvas canvas;
    canvas.SetWindow(kStandard);
    const std::vector<LegendEntry> entries = LegendEntries(curves);
    const LegendBox box = PlaceLegend(curves, entries, kStandard, canvas.CharacterCell());
    DrawLegend(canvas, entries, box, Rgb(0, 0, 0));
    int frame = 0, first = 0, second = 0;
    for (const RecordingCanvas::Stroke& s : canvas.All<RecordingCanvas::Stroke>()) {
        frame += s.colour == Rgb(0, 0, 0) ? 1 : 0;
        first += s.colour == kCurvePalette[0] ? 1 : 0;
        second += s.colour == kCurvePalette[1] ? 1 : 0;
        EXPECT_TRUE(box.Contains(s.x1, s.y1) && box.Contains(s.x2, s.y2));
    }
    EXPECT_EQ(frame, 4);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
    const auto texts = canvas.All<RecordingCanvas::Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, u"Y= 2*sin(A)");
    EXPECT_LT(texts[0].y, texts[1].y);
}

// A text longer than the window (a long exact derivative, a small picture) is cut with "…": the
// legend stays inside the window and every entry keeps its line and the start of its text.
TEST(Legend, ALongTextIsCutToTheWindow) {
    CurveList curves;
    std::u16string longest = u"sin(A)";
    for (int i = 0; i < 40; ++i)
        longest += u"*cos(A)";
    curves.Add(Level(1, kCurvePalette[0], longest.c_str()));
    curves.Add(Level(2, kCurvePalette[1], u"2"));
    RecordingCanvas canvas;
    canvas.SetWindow(kStandard);
    const Extent cell = canvas.CharacterCell();
    const std::vector<LegendEntry> entries = LegendEntries(curves);
    const LegendBox box = PlaceLegend(curves, entries, kStandard, cell);
    EXPECT_GE(box.left, kStandard.ScaleLeft);
    EXPECT_LE(box.left + box.width, kStandard.ScaleLeft + kStandard.ScaleWidth);
    DrawLegend(canvas, entries, box, Rgb(0, 0, 0));
    const auto texts = canvas.All<RecordingCanvas::Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text.substr(0, 13), u"Y= sin(A)*cos");
    EXPECT_EQ(texts[0].text.back(), u'…');
    EXPECT_LT(texts[0].text.size(), longest.size());
    EXPECT_EQ(texts[1].text, u"Y= 2");  // short texts stay whole
    for (const RecordingCanvas::Stroke& s : canvas.All<RecordingCanvas::Stroke>())
        EXPECT_TRUE(box.Contains(s.x1, s.y1) && box.Contains(s.x2, s.y2));
}

// More curves than the window's height has rows for: the last row that fits says how many more
// there are, without a line, and the legend stays inside the window.
TEST(Legend, RowsBeyondTheWindowAreCountedInTheLastOne) {
    CurveList curves;
    for (int i = 0; i < 12; ++i)
        curves.Add(Level(i, kCurvePalette[static_cast<std::size_t>(i) % 8], u"A"));
    RecordingCanvas canvas;
    canvas.SetWindow(kStandard);
    const Extent cell = canvas.CharacterCell();
    const std::vector<LegendEntry> entries = LegendEntries(curves);
    const LegendBox box = PlaceLegend(curves, entries, kStandard, cell);
    EXPECT_GE(box.top, kStandard.ScaleTop);
    EXPECT_LE(box.top + box.height, kStandard.ScaleTop + kStandard.ScaleHeight);
    DrawLegend(canvas, entries, box, Rgb(0, 0, 0));
    const auto texts = canvas.All<RecordingCanvas::Text>();
    ASSERT_GE(texts.size(), 2u);
    ASSERT_LT(texts.size(), entries.size());
    const std::string count = std::to_string(entries.size() - texts.size() + 1);
    const std::u16string more =
        Joined({u"…另有 ", std::u16string(count.begin(), count.end()), u" 条曲线"});
    EXPECT_EQ(texts.back().text, more);
    int lines = 0;
    for (const RecordingCanvas::Stroke& s : canvas.All<RecordingCanvas::Stroke>()) {
        EXPECT_TRUE(box.Contains(s.x1, s.y1) && box.Contains(s.x2, s.y2));
        lines += s.colour == Rgb(0, 0, 0) ? 0 : 1;
    }
    EXPECT_EQ(lines, 3 * static_cast<int>(texts.size() - 1));  // none beside the count
}

}  // namespace
}  // namespace quorvane::plotter

#include "plotter/svgcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/utf.h"
#include "plotter/region.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The "d" of the first path in `stroke`, empty when there is none.
std::string PathOf(const std::string& svg, const std::string& stroke) {
    const std::string start = "<path stroke=\"" + stroke + "\" d=\"";
    const std::size_t at = svg.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    return svg.substr(from, svg.find('"', from) - from);
}

// The points of path data of M, m, h, v, l and z commands, in absolute coordinates.
std::vector<std::vector<std::pair<double, double>>> Subpaths(const std::string& d) {
    std::vector<std::vector<std::pair<double, double>>> paths;
    double x = 0, y = 0;
    const std::regex item(R"(([MmhvlLz])|(-?[0-9]*\.?[0-9]+))");
    char command = 0;
    std::vector<double> numbers;
    auto apply = [&] {
        if (command == 'M' || command == 'm') {
            x = command == 'M' ? numbers.at(0) : x + numbers.at(0);
            y = command == 'M' ? numbers.at(1) : y + numbers.at(1);
            paths.push_back({{x, y}});
        } else if (command == 'h') {
            x += numbers.at(0);
            paths.back().push_back({x, y});
        } else if (command == 'v') {
            y += numbers.at(0);
            paths.back().push_back({x, y});
        } else if (command == 'l') {
            x += numbers.at(0);
            y += numbers.at(1);
            paths.back().push_back({x, y});
        } else if (command == 'z') {  // back to the subpath's start
            x = paths.back().front().first;
            y = paths.back().front().second;
        }
        numbers.clear();
    };
    for (auto it = std::sregex_iterator(d.begin(), d.end(), item); it != std::sregex_iterator();
         ++it) {
        if ((*it)[1].matched) {
            if (command != 0) apply();
            command = (*it)[1].str()[0];
        } else {
            numbers.push_back(std::stod((*it)[2].str()));
        }
    }
    if (command != 0) apply();
    return paths;
}

// Whether `text` is UTF-8 of characters XML 1.0 holds; where not, the byte offset of the first
// one that is not.
std::optional<std::size_t> FirstNonXmlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
        if (i + length > text.size()) return i;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2) return i;
            code = code << 6 | (next & 0x3F);
        }
        const bool allowed =
            code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!allowed) return i;
        i += length;
    }
    return std::nullopt;
}

class SvgPicture : public ::testing::Test {
  protected:
    // The standard window of an 800 by 600 picture: 60 pixels a unit, the origin at (400, 300).
    void SetUp() override { ASSERT_TRUE(renderer.BuildStandardAxes()); }
    PlotFunction Sampled(const std::u16string& expression, const char16_t* points = u"400") {
        Sampler sampler(evaluator, radians, sink);
        Definition definition;
        definition.FunExpr = expression;
        definition.PointCount = points;
        PlotFunction function;
        sampler.Define(definition, canvas.Window(), false, function, {});
        return function;
    }

    testing::RecordingSink sink;
    AngleQuestion radians = [] { return AngleUnit::Radians; };
    Evaluator evaluator{sink, radians};
    PlotColours colours;
    SvgCanvas canvas{800, 600};
    Renderer renderer{canvas, colours, sink};
};

TEST_F(SvgPicture, OnePathPerColourRunFollowingTheSamples) {
    const PlotFunction sine = Sampled(u"sin(A)");
    renderer.PlotPoints(sine, FunctionKind::Cartesian, colours.FunctionColour);
    const std::string svg = canvas.Document();
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 800 600\""), std::string::npos);
    EXPECT_EQ(Count(svg, "<path stroke=\"#f00\""), 1u);
    EXPECT_EQ(Count(svg, "<path fill="), 0u);  // every point lies under a line's end
    EXPECT_EQ(Count(svg, "<rect"), 1u);        // the background alone
    // The curve is one joined path through every sample's pixel centre.
    const auto paths = Subpaths(PathOf(svg, "#f00"));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), sine.XValues.size());
    for (std::size_t i = 0; i < paths[0].size(); ++i) {
        EXPECT_NEAR(paths[0][i].first, 400 + 60 * sine.XValues[i] + 0.5, 0.011) << i;
        EXPECT_NEAR(paths[0][i].second, 300 - 60 * sine.YValues[i] + 0.5, 0.011) << i;
    }
    // The axes through the middle, in the axes' colour.
    const auto axes = Subpaths(PathOf(svg, "#00f"));
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0], (std::vector<std::pair<double, double>>{{0.5, 300.5}, {800.5, 300.5}}));
    EXPECT_EQ(axes[1], (std::vector<std::pair<double, double>>{{400.5, 0.5}, {400.5, 600.5}}));
}

TEST_F(SvgPicture, APoleOrAGapBreaksThePath) {
    struct Row {
        std::u16string expression;
        std::size_t pieces;
    };
    for (const Row& row :
         {Row{u"tan(A)", 5}, Row{u"ln(A)", 1}, Row{u"(1-A^2)^0.5", 1}, Row{u"1/(A^2-1)", 3}}) {
        canvas.Clear();
        renderer.PlotPoints(Sampled(row.expression, u"801"), FunctionKind::Cartesian,
                            colours.FunctionColour);
        const std::string svg = canvas.Document();
        EXPECT_EQ(Subpaths(PathOf(svg, "#f00")).size(), row.pieces) << svg.size();
    }
}

TEST_F(SvgPicture, LabelsAreTextsWithoutTheirBlanksThatNeverTouch) {
    const std::string svg = canvas.Document();
    const std::regex text(R"re(<text x="([-0-9.]+)" y="([-0-9.]+)">([^<]*)</text>)re");
    struct Box {
        double left, top, right, bottom;
    };
    std::vector<Box> boxes;
    std::vector<std::string> labels;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
        const double x = std::stod((*it)[1].str()), y = std::stod((*it)[2].str());
        const std::string label = (*it)[3].str();
        labels.push_back(label);
        EXPECT_EQ(label.find(' '), std::string::npos) << label;
        const std::u16string wide(label.begin(), label.end());
        boxes.push_back({x, y - kPlotFontAscent, x + PlotFontWidth(wide),
                         y - kPlotFontAscent + kPlotFontHeight});
    }
    // 9 y labels, 12 x labels and the origin's, each once though the ticks are drawn again.
    EXPECT_EQ(labels.size(), 22u);
    renderer.DrawGrid();
    const std::string again = canvas.Document();
    EXPECT_GT(again.size(), svg.size());
    EXPECT_EQ(Count(again, "<text"), labels.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const bool apart = boxes[i].right + 3 < boxes[j].left ||
                               boxes[j].right + 3 < boxes[i].left ||
                               boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top;
            EXPECT_TRUE(apart) << labels[i] << " and " << labels[j];
        }
    }
    // The x label "1" starts where its text " 1 " does, past the blank: x 1 less a cell.
    EXPECT_NE(svg.find(">1</text>"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"456.19\" y=\"318.13\">1</text>"), std::string::npos) << svg;
}

TEST_F(SvgPicture, TextsAreEscapedAndMeasuredByTheFontsAdvances) {
    canvas.Print(0, 0, u"B<A^2 & 隐函数");
    const std::string svg = canvas.Document();
    EXPECT_NE(svg.find(">B&lt;A^2 &amp; 隐函数</text>"), std::string::npos);
    // Digits 488/64 pixels, the blank 244/64, a wide character a whole em.
    EXPECT_DOUBLE_EQ(PlotFontWidth(u" 1 "), 976.0 / 64);
    EXPECT_DOUBLE_EQ(PlotFontWidth(u"隐函数"), 36.0);
    EXPECT_DOUBLE_EQ(canvas.TextWidth(u"10"), 2 * 488.0 / 64 / 60);  // in units of the window
    EXPECT_DOUBLE_EQ(canvas.CharacterCell().Height, kPlotFontHeight / 60);
}

// A text may come from a plot file and hold any character: the document stays one an XML reader
// takes, a character XML cannot hold shown as the replacement character.
TEST_F(SvgPicture, AnyTextLeavesTheDocumentReadable) {
    canvas.Clear();
    canvas.Print(0, 0, u"Y= sin(A)\u0001\u000c\uFFFE\uFFFF\tB");
    std::string svg = canvas.Document();
    EXPECT_EQ(FirstNonXmlCharacter(svg), std::nullopt) << svg;
    EXPECT_NE(svg.find(">Y= sin(A)\uFFFD\uFFFD\uFFFD\uFFFD\tB</text>"), std::string::npos) << svg;

    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> unit(0, 0xFFFF), length(1, 12);
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        for (int n = length(random); n > 0; --n)
            text += static_cast<char16_t>(random() % 4 == 0 ? random() % 0x20 : unit(random));
        canvas.Clear();
        canvas.Print(0, 0, text);
        svg = canvas.Document();
        ASSERT_EQ(FirstNonXmlCharacter(svg), std::nullopt) << round;
    }
}

TEST_F(SvgPicture, TheBackgroundColourErasesAndShadesGoOverWhatCameBefore) {
    canvas.Clear();
    canvas.Line(-1, -1, 1, 1, Rgb(0, 0, 0));
    canvas.Point(2, 2, Rgb(0, 0, 0));
    canvas.Line(1, 1, -1, -1, canvas.Background());  // the line again, ends turned round
    canvas.Point(2, 2, canvas.Background());
    canvas.Shade(0, 0, 1, 1, Rgb(255, 0, 0), 0.25);
    canvas.Line(0, 0, 1, 0, Rgb(0, 0, 0));
    canvas.Line(0, std::nan(""), 1, 0, Rgb(0, 0, 0));  // off every picture: left out
    const std::string svg = canvas.Document();
    EXPECT_EQ(PathOf(svg, "#000"), "M400.5 300.5h60") << svg;
    EXPECT_EQ(Count(svg, "<path stroke=\"#000\""), 1u);
    const std::size_t shade = svg.find(
        "<rect x=\"400\" y=\"300\" width=\"60\" height=\"60\" fill=\"#f00\" "
        "fill-opacity=\".25\"/>");
    ASSERT_NE(shade, std::string::npos) << svg;
    EXPECT_LT(shade, svg.find("<path stroke=\"#000\""));
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

// A text in another colour or font says so itself, in the group of the first text's; one in a
// font the canvas does not measure keeps its blanks and sits on that font's baseline. The same
// text at the same place in another colour is another text.
TEST_F(SvgPicture, TextsInAnotherColourOrFontCarryTheirOwn) {
    canvas.Clear();
    canvas.Print(0, 0, u" plain ");
    canvas.SetTextColour(Rgb(255, 0, 0));
    canvas.SetTextFont({"Wen \"Quan\" Yi", 16.5, 14.0});
    canvas.Print(0, 0, u" plain ");
    canvas.Print(1, 1, u" a&b ");
    canvas.SetTextColour(Rgb(0, 0, 0));
    canvas.SetTextFont(kPlotFont);
    canvas.Print(0, 0, u" plain ");  // again as the first: dropped
    const std::string svg = canvas.Document();
    EXPECT_NE(svg.find("<g font-family=\"DejaVu Sans,sans-serif\" font-size=\"12\" fill=\"#000\""),
              std::string::npos)
        << svg;
    const std::string other =
        " fill=\"#f00\" font-family=\"Wen &quot;Quan&quot; Yi,sans-serif\" font-size=\"16.5\">";
    EXPECT_NE(svg.find("<text x=\"400\" y=\"314\"" + other + " plain </text>"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<text x=\"460\" y=\"374\"" + other + " a&amp;b </text>"), std::string::npos)
        << svg;
    EXPECT_EQ(Count(svg, ">plain</text>"), 1u);
    EXPECT_EQ(Count(svg, "<text"), 3u);
}

// The "d" of the first filled path of `fill`, empty when there is none.
std::string FillOf(const std::string& svg, const std::string& fill) {
    const std::string start = "<path fill=\"" + fill + "\" fill-opacity=\".25\" d=\"";
    const std::size_t at = svg.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    return svg.substr(from, svg.find('"', from) - from);
}

// A shaded region is one path of its rectangles: each subpath is a run of cells, corner for
// corner where the cells are (to the hundredth of a pixel written), so the shaded area is the
// region's. Shaded twice, it is two paths: the overlap is shaded twice, as rectangles are.
TEST_F(SvgPicture, AShadedRegionIsOnePathOfItsCells) {
    for (const std::u16string& text :
         {std::u16string(u"A^2+B^2<4"), std::u16string(u"sin(A*B)>0")}) {
        canvas.Clear();
        const std::optional<Region> region =
            TraceRegion(text, canvas.Window(), canvas.InnerPixels(), radians);
        ASSERT_TRUE(region);
        ASSERT_GT(region->shaded.size(), 10u);
        renderer.ShadeRegion(region->shaded, Rgb(255, 0, 0));
        std::string svg = canvas.Document();
        EXPECT_EQ(Count(svg, "<rect"), 1u);  // the background alone
        EXPECT_EQ(Count(svg, "<path fill=\"#f00\""), 1u);
        const auto paths = Subpaths(FillOf(svg, "#f00"));
        ASSERT_EQ(paths.size(), region->shaded.size());
        const UserWindow w = canvas.Window();
        double area = 0.0, shaded = 0.0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const ShadedRect& r = region->shaded[i];
            const double left = (r.x - w.ScaleLeft) * 800 / w.ScaleWidth;
            const double top = (r.y - w.ScaleTop) * 600 / w.ScaleHeight;
            const double right = (r.x + r.width - w.ScaleLeft) * 800 / w.ScaleWidth;
            const double bottom = (r.y + r.height - w.ScaleTop) * 600 / w.ScaleHeight;
            // Corner, across, down, back: a rectangle.
            ASSERT_EQ(paths[i].size(), 4u) << i;
            const auto& p = paths[i];
            EXPECT_NEAR(p[0].first, std::min(left, right), 0.006) << i;
            EXPECT_NEAR(p[0].second, std::min(top, bottom), 0.006) << i;
            EXPECT_NEAR(p[1].first, std::max(left, right), 0.011) << i;
            EXPECT_DOUBLE_EQ(p[1].second, p[0].second) << i;
            EXPECT_DOUBLE_EQ(p[2].first, p[1].first) << i;
            EXPECT_NEAR(p[2].second, std::max(top, bottom), 0.011) << i;
            EXPECT_NEAR(p[3].first, p[0].first, 1e-6) << i;
            EXPECT_DOUBLE_EQ(p[3].second, p[2].second) << i;
            area += (p[1].first - p[0].first) * (p[2].second - p[1].second);
            shaded += std::fabs((right - left) * (bottom - top));
        }
        EXPECT_NEAR(area, shaded, 1e-3 * shaded) << ToUtf8(text);

        renderer.ShadeRegion(region->shaded, Rgb(255, 0, 0));
        svg = canvas.Document();
        EXPECT_EQ(Count(svg, "<path fill=\"#f00\""), 2u);
    }
}

}  // namespace
}  // namespace quorvane::plotter

#include "plotter/legend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/utf.h"
#include "plotter/renderer.h"

namespace quorvane::plotter {

namespace {

std::u16string FormatCount(std::size_t count) {
    const std::string digits = std::to_string(count);
    return {digits.begin(), digits.end()};
}

constexpr double kLineCells = 2.5;  // the colour line
constexpr double kRowCells = 1.4;   // the height of an entry
constexpr double kPadCells = 0.5;

// Characters of the wide scripts take two cells.
double CellsOf(std::u16string_view text) {
    double cells = 0;
    for (char16_t c : text)
        cells += c >= 0x1100 ? 2.0 : 1.0;
    return cells;
}

int SamplesIn(const CurveList& curves, const LegendBox& box) {
    int count = 0;
    for (const Curve& curve : curves) {
        if (!curve.visible) continue;
        const PlotFunction& r = curve.record;
        const int n = r.PointCount();
        for (int i = 0; i < n; ++i) {
            if (SampleDefined(r.XValues[i], r.YValues[i]) &&
                box.Contains(r.XValues[i], -r.YValues[i]))
                ++count;
        }
    }
    return count;
}

// The entries as the window holds them, so the legend never runs off the picture: each text cut,
// "…" at its end, to what the width leaves beside the colour line, and where the rows do not fit
// the height, the last row that does says how many more curves there are.
std::vector<LegendEntry> Fitting(std::vector<LegendEntry> entries, const UserWindow& w,
                                 Extent cell) {
    if (!(cell.Width > 0) || !(cell.Height > 0)) return entries;
    const auto rows = static_cast<std::size_t>(std::max(
        0.0, std::floor((std::fabs(w.ScaleHeight) / cell.Height - 1 - 2 * kPadCells) / kRowCells)));
    if (rows >= 2 && entries.size() > rows) {
        const std::size_t more = entries.size() - (rows - 1);
        entries.resize(rows - 1);
        entries.push_back(
            {Joined({u"…另有 ", FormatCount(more), u" 条曲线"}), Colour{}, false, false});
    }
    constexpr std::u16string_view kCut = u"…";
    const double room = std::max(
        CellsOf(kCut) + 1, std::fabs(w.ScaleWidth) / cell.Width - 2 - (3 * kPadCells + kLineCells));
    for (LegendEntry& entry : entries) {
        if (CellsOf(entry.text) <= room) continue;
        std::u16string& text = entry.text;
        while (!text.empty() && CellsOf(text) + CellsOf(kCut) > room)
            text.pop_back();
        // Never half a surrogate pair.
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
        text += kCut;
    }
    return entries;
}

}  // namespace

bool LegendBox::Contains(double x, double y) const {
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

bool LegendBox::Intersects(const LegendBox& o) const {
    return left < o.left + o.width && o.left < left + width && top < o.top + o.height &&
           o.top < top + height;
}

std::vector<LegendEntry> LegendEntries(const CurveList& curves) {
    std::vector<LegendEntry> entries;
    for (const Curve& curve : curves) {
        if (curve.visible)
            entries.push_back({CurveLabels(curve).FunName, curve.colour, curve.dashed});
    }
    if (entries.size() < 2) entries.clear();
    return entries;
}

LegendBox LegendSize(const std::vector<LegendEntry>& entries, Extent cell) {
    double widest = 0;
    for (const LegendEntry& entry : entries)
        widest = std::max(widest, CellsOf(entry.text));
    return {0, 0, (2 * kPadCells + kLineCells + kPadCells + widest) * cell.Width,
            (2 * kPadCells + kRowCells * static_cast<double>(entries.size())) * cell.Height};
}

LegendBox LegendIn(Corner corner, const LegendBox& size, const UserWindow& w, Extent cell) {
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool bottom = corner == Corner::BottomRight || corner == Corner::BottomLeft;
    LegendBox box = size;
    box.left =
        right ? w.ScaleLeft + w.ScaleWidth - size.width - cell.Width : w.ScaleLeft + cell.Width;
    box.top = bottom ? w.ScaleTop + w.ScaleHeight - size.height - cell.Height / 2
                     : w.ScaleTop + cell.Height / 2;
    return box;
}

Corner QuietestCorner(const CurveList& curves, const LegendBox& size, const UserWindow& window,
                      Extent cell) {
    constexpr std::array<Corner, 4> kCorners = {Corner::TopRight, Corner::TopLeft,
                                                Corner::BottomRight, Corner::BottomLeft};
    Corner best = Corner::TopRight;
    int fewest = -1;
    for (Corner corner : kCorners) {
        const int covered = SamplesIn(curves, LegendIn(corner, size, window, cell));
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = corner;
        }
    }
    return best;
}

LegendBox PlaceLegend(const CurveList& curves, const std::vector<LegendEntry>& entries,
                      const UserWindow& window, Extent cell, const std::optional<Point>& at) {
    const LegendBox size = LegendSize(Fitting(entries, window, cell), cell);
    if (!at) return LegendIn(QuietestCorner(curves, size, window, cell), size, window, cell);
    LegendBox box = size;
    box.left = window.ScaleLeft + at->x * window.ScaleWidth;
    box.top = window.ScaleTop + at->y * window.ScaleHeight;
    return box;
}

void DrawLegend(PlotCanvas& canvas, const std::vector<LegendEntry>& entries, const LegendBox& box,
                Colour frame) {
    if (entries.empty()) return;
    const Extent cell = canvas.CharacterCell();
    const double right = box.left + box.width;
    const double bottom = box.top + box.height;
    const std::vector<LegendEntry> fitted = Fitting(entries, canvas.Window(), cell);
    canvas.Line(box.left, box.top, right, box.top, frame);
    canvas.Line(right, box.top, right, bottom, frame);
    canvas.Line(right, bottom, box.left, bottom, frame);
    canvas.Line(box.left, bottom, box.left, box.top, frame);
    double top = box.top + kPadCells * cell.Height;
    for (const LegendEntry& entry : fitted) {
        const double middle = top + kRowCells * cell.Height / 2;
        const double lineLeft = box.left + kPadCells * cell.Width;
        const double lineRight = lineLeft + kLineCells * cell.Width;
        // Three lines close together: thick enough to tell the colour by; a dashed curve's in
        // three dashes.
        const double dash = (lineRight - lineLeft) / 5;
        for (double dy : {-cell.Height / 12, 0.0, cell.Height / 12}) {
            if (!entry.line) break;
            if (!entry.dashed) {
                canvas.Line(lineLeft, middle + dy, lineRight, middle + dy, entry.colour);
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const double from = lineLeft + 2 * k * dash;
                canvas.Line(from, middle + dy, from + dash, middle + dy, entry.colour);
            }
        }
        canvas.Print(lineRight + kPadCells * cell.Width, middle - cell.Height / 2, entry.text);
        top += kRowCells * cell.Height;
    }
}

}  // namespace quorvane::plotter

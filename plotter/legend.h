#pragma once

// The legend of a window with two or more curves: a short line in each curve's colour and its
// expression, framed, in the corner of the window where it hides the fewest samples (or where the
// user dragged it). Laid out in surface units of the window (x to the right, y downwards from
// ScaleTop) with the character cell, so the screen, pictures and prints place it alike.

#include <optional>
#include <string>
#include <vector>

#include "plotter/canvas.h"
#include "plotter/curvelist.h"

namespace quorvane::plotter {

struct LegendEntry {
    std::u16string text;
    Colour colour;
    bool dashed = false;  // a derived curve's line, dashed as on the surface
    bool line = true;     // false: a text alone (how many entries did not fit)
    bool operator==(const LegendEntry&) const = default;
};

struct LegendBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool Contains(double x, double y) const;
    bool Intersects(const LegendBox& other) const;
    bool operator==(const LegendBox&) const = default;
};

enum class Corner { TopRight, TopLeft, BottomRight, BottomLeft };

// The visible curves' entries, in the list's order; none with fewer than two.
std::vector<LegendEntry> LegendEntries(const CurveList& curves);

// The box's size for the entries, placed at the origin.
LegendBox LegendSize(const std::vector<LegendEntry>& entries, Extent cell);
// The box of `size` in `corner` of the window, one cell in from its edges.
LegendBox LegendIn(Corner corner, const LegendBox& size, const UserWindow& window, Extent cell);
// The corner whose box covers the fewest defined samples of the visible curves; top right on a
// tie.
Corner QuietestCorner(const CurveList& curves, const LegendBox& size, const UserWindow& window,
                      Extent cell);
// The box where the legend goes: at `at` (its top-left corner as fractions of the window, where
// the user dragged it) or in the quietest corner.
LegendBox PlaceLegend(const CurveList& curves, const std::vector<LegendEntry>& entries,
                      const UserWindow& window, Extent cell,
                      const std::optional<Point>& at = std::nullopt);

// Draws the frame in `frame` and the entries (a line of the curve's colour, then its text).
void DrawLegend(PlotCanvas& canvas, const std::vector<LegendEntry>& entries, const LegendBox& box,
                Colour frame);

}  // namespace quorvane::plotter

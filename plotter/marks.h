#pragma once

// What the analysis of a graph marks on it: points of interest with short labels and the shaded
// area of an integral. The window shows them in an overlay above the retained drawing; drawn into
// the picture ("标记到图像", `plot --mark`) they become part of it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plotter/canvas.h"
#include "plotter/plotstate.h"
#include "plotter/renderer.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

struct PlotMark {
    Point at;  // user coordinates
    std::u16string label;
    bool operator==(const PlotMark&) const = default;
};

inline constexpr Colour kMarkColour = Rgb(0, 128, 0);

struct PlotMarks {
    std::vector<PlotMark> points;
    // The crosses' colour: the analysed curve's where a window has several.
    Colour colour = kMarkColour;
    // The curve (x, f(x)) over an integral's bounds, in order of x: the area between it and the
    // x axis is shaded.
    std::vector<Point> area;
    bool IsEmpty() const { return points.empty() && area.empty(); }
    bool operator==(const PlotMarks&) const = default;
};

inline constexpr Colour kAreaColour = Rgb(176, 208, 255);
// Half the size of a point's cross, in pixels.
inline constexpr double kMarkHalfPixels = 4.0;

// The label of a point on the graph: "(x, y)" to 6 digits (the list has all 15).
std::u16string PointLabel(Point at);

// A label's box in pixels of the surface: top-left corner, y down.
struct LabelBox {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    bool operator==(const LabelBox&) const = default;
    bool Overlaps(const LabelBox& other) const {
        return left < other.left + other.width && other.left < left + width &&
               top < other.top + other.height && other.top < top + height;
    }
};

// Where the labels of points at `points` (pixels) with the sizes `sizes` go on a surface of
// `surface` pixels: beside their point on the first free side (upper right, upper left, lower
// right, lower left), inside the surface and clear of every label placed before and of every
// point's cross. A label that fits nowhere gets none: the caller says how many with "…".
std::vector<std::optional<LabelBox>> PlaceLabels(const std::vector<Point>& points,
                                                 const std::vector<Extent>& sizes, Extent surface);

// What stands in for the labels that found no place: "…另有 N 个标记".
std::u16string DroppedLabelsNote(std::size_t dropped);

// Draws the marks into the canvas: the area as vertical lines from the axis (under the points),
// each point as a cross with its label to its upper right.
void DrawMarks(PlotCanvas& canvas, const PlotMarks& marks);

// "标记到图像" and `plot --mark`: the marks drawn into the picture, the axes and the graph drawn
// once more over the shaded area (so it lies under them), and the points over all.
void MarkIntoPicture(PlotCanvas& canvas, Renderer& renderer, const PlotMarks& marks,
                     const PlotFunction& function, FunctionKind kind, Colour graph);

}  // namespace quorvane::plotter

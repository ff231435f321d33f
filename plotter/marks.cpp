#include "plotter/marks.h"

#include <cmath>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::plotter {

std::u16string PointLabel(Point at) {
    return Joined({u"(", FormatDouble(at.x, 6), u", ", FormatDouble(at.y, 6), u")"});
}

std::vector<std::optional<LabelBox>> PlaceLabels(const std::vector<Point>& points,
                                                 const std::vector<Extent>& sizes, Extent surface) {
    constexpr double kGap = 2.0;
    const double h = kMarkHalfPixels;
    std::vector<LabelBox> taken;
    taken.reserve(points.size());
    // Every cross is kept clear, so no label hides another point.
    for (const Point& p : points)
        taken.push_back({p.x - h, p.y - h, 2 * h, 2 * h});
    std::vector<std::optional<LabelBox>> placed(points.size());
    for (std::size_t i = 0; i < points.size() && i < sizes.size(); ++i) {
        const Point p = points[i];
        const double w = sizes[i].Width, ht = sizes[i].Height;
        const LabelBox sides[] = {
            {p.x + h + kGap, p.y - h - kGap - ht, w, ht},
            {p.x - h - kGap - w, p.y - h - kGap - ht, w, ht},
            {p.x + h + kGap, p.y + h + kGap, w, ht},
            {p.x - h - kGap - w, p.y + h + kGap, w, ht},
        };
        for (const LabelBox& side : sides) {
            const bool inside = side.left >= 0.0 && side.top >= 0.0 &&
                                side.left + side.width <= surface.Width &&
                                side.top + side.height <= surface.Height;
            if (!inside) continue;
            bool clear = true;
            for (const LabelBox& other : taken)
                clear = clear && !side.Overlaps(other);
            if (!clear) continue;
            placed[i] = side;
            taken.push_back(side);
            break;
        }
    }
    return placed;
}

std::u16string DroppedLabelsNote(std::size_t dropped) {
    return Joined({u"…另有 ", FormatDouble(static_cast<double>(dropped)), u" 个标记"});
}

void DrawMarks(PlotCanvas& canvas, const PlotMarks& marks) {
    const Extent pixels = canvas.InnerPixels();
    if (pixels.IsEmpty()) return;
    const UserWindow w = canvas.Window();
    const double unitX = std::fabs(w.ScaleWidth) / pixels.Width;
    const double unitY = std::fabs(w.ScaleHeight) / pixels.Height;
    // One line per pixel column between the curve's samples.
    for (std::size_t i = 0; i + 1 < marks.area.size(); ++i) {
        const Point a = marks.area[i];
        const Point b = marks.area[i + 1];
        const int columns = std::max(1, static_cast<int>(std::ceil((b.x - a.x) / unitX)));
        for (int c = 0; c < columns; ++c) {
            const double t = static_cast<double>(c) / columns;
            const double x = a.x + (b.x - a.x) * t;
            const double y = a.y + (b.y - a.y) * t;
            canvas.Line(x, 0.0, x, -y, kAreaColour);
        }
    }
    const double hx = kMarkHalfPixels * unitX;
    const double hy = kMarkHalfPixels * unitY;
    // Labels are placed in pixels, so they never overlap or run past the edge at any scale.
    std::vector<Point> at;
    std::vector<Extent> sizes;
    const Extent cell = canvas.CharacterCell();
    for (const PlotMark& mark : marks.points) {
        at.push_back(ToPixel(w, pixels, mark.at));
        sizes.push_back({canvas.TextWidth(mark.label) / unitX, cell.Height / unitY});
    }
    const std::vector<std::optional<LabelBox>> boxes = PlaceLabels(at, sizes, pixels);
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < marks.points.size(); ++i) {
        const double X = marks.points[i].at.x;
        const double Y = -marks.points[i].at.y;
        canvas.Line(X - hx, Y - hy, X + hx, Y + hy, marks.colour);
        canvas.Line(X - hx, Y + hy, X + hx, Y - hy, marks.colour);
        if (!boxes[i]) {
            ++dropped;
            continue;
        }
        const Point corner = FromPixel(w, pixels, {boxes[i]->left, boxes[i]->top});
        canvas.Print(corner.x, -corner.y, marks.points[i].label);
    }
    if (dropped > 0) {
        const std::u16string note = DroppedLabelsNote(dropped);
        const Point corner = FromPixel(w, pixels,
                                       {pixels.Width - canvas.TextWidth(note) / unitX - 4.0,
                                        pixels.Height - cell.Height / unitY - 4.0});
        canvas.Print(corner.x, -corner.y, note);
    }
}

void MarkIntoPicture(PlotCanvas& canvas, Renderer& renderer, const PlotMarks& marks,
                     const PlotFunction& function, FunctionKind kind, Colour graph) {
    if (!marks.area.empty()) {
        PlotMarks area;
        area.area = marks.area;
        DrawMarks(canvas, area);
        renderer.DrawAxes();
        renderer.PlotPoints(function, kind, graph);
    }
    PlotMarks points = marks;
    points.area.clear();
    DrawMarks(canvas, points);
}

}  // namespace quorvane::plotter

#include "plotter/marks.h"

#include <cmath>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::plotter {

std::u16string PointLabel(Point at) {
    return Joined({u"(", FormatDouble(at.x, 6), u", ", FormatDouble(at.y, 6), u")"});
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
    for (const PlotMark& mark : marks.points) {
        const double X = mark.at.x;
        const double Y = -mark.at.y;
        canvas.Line(X - hx, Y - hy, X + hx, Y + hy, kMarkColour);
        canvas.Line(X - hx, Y + hy, X + hx, Y - hy, kMarkColour);
        const Extent cell = canvas.CharacterCell();
        canvas.Print(X + hx, Y - hy - cell.Height, mark.label);
    }
}

void MarkIntoPicture(PlotCanvas& canvas, Renderer& renderer, const PlotMarks& marks,
                     const PlotFunction& function, FunctionKind kind, Colour graph) {
    if (!marks.area.empty()) {
        DrawMarks(canvas, {{}, marks.area});
        renderer.DrawAxes();
        renderer.PlotPoints(function, kind, graph);
    }
    DrawMarks(canvas, {marks.points, {}});
}

}  // namespace quorvane::plotter

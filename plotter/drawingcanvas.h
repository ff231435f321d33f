#pragma once

// The plot canvas over a platform drawing: the screen's surface (`PlotSurface::Drawing()`) and the
// offscreen pictures of the command line draw through it alike.

#include "controls/plotdrawing.h"
#include "plotter/canvas.h"

namespace quorvane::plotter {

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

class DrawingCanvas final : public PlotCanvas {
  public:
    explicit DrawingCanvas(controls::PlotDrawing& drawing) : drawing_(drawing) {}

    UserWindow Window() const override;
    void SetWindow(const UserWindow& window) override;
    Extent OuterTwips() const override;
    Extent InnerPixels() const override;
    void Clear() override;
    void Point(double x, double y, Colour colour) override;
    void Line(double x1, double y1, double x2, double y2, Colour colour) override;
    void Print(double x, double y, std::u16string_view text) override;
    Extent CharacterCell() const override;
    double TextWidth(std::u16string_view text) const override;
    Colour Background() const override;
    void Shade(double x, double y, double width, double height, Colour colour,
               double opacity) override;

  private:
    controls::PlotDrawing& drawing_;
};

}  // namespace quorvane::plotter

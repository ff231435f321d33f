#pragma once

#include <QColor>
#include <QLabel>

#include "plotter/canvas.h"

namespace quorvane::platform {
class PlotSurface;
}

namespace quorvane::plotter {

inline QColor ToQColor(Colour colour) {
    return {RedOf(colour), GreenOf(colour), BlueOf(colour)};
}
inline Colour FromQColor(const QColor& colour) {
    return Rgb(colour.red(), colour.green(), colour.blue());
}

// The drawing routines' canvas over a plot window's surface; `cell` is the hidden label whose
// size is the character cell of the tick labels.
class SurfaceCanvas final : public PlotCanvas {
  public:
    SurfaceCanvas(platform::PlotSurface& surface, const QLabel& cell)
        : surface_(surface), cell_(cell) {}

    UserWindow Window() const override;
    void SetWindow(const UserWindow& window) override;
    Extent OuterTwips() const override;
    Extent InnerPixels() const override;
    void Clear() override;
    void Point(double x, double y, Colour colour) override;
    void Line(double x1, double y1, double x2, double y2, Colour colour) override;
    void Print(double x, double y, std::u16string_view text) override;
    Extent CharacterCell() const override;
    Colour Background() const override;

  private:
    platform::PlotSurface& surface_;
    const QLabel& cell_;
};

}  // namespace quorvane::plotter

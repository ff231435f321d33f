#include "plotter/surfacecanvas.h"

#include "controls/xp_canvas.h"
#include "platform/plotsurface.h"

namespace quorvane::plotter {

namespace {
constexpr double kTwips = controls::xp_canvas::kTwipsPerPixel;
}

UserWindow SurfaceCanvas::Window() const {
    return {surface_.ScaleLeft(), surface_.ScaleTop(), surface_.ScaleWidth(),
            surface_.ScaleHeight()};
}

void SurfaceCanvas::SetWindow(const UserWindow& window) {
    surface_.SetScaleLeft(window.ScaleLeft);
    surface_.SetScaleTop(window.ScaleTop);
    surface_.SetScaleWidth(window.ScaleWidth);
    surface_.SetScaleHeight(window.ScaleHeight);
}

Extent SurfaceCanvas::OuterTwips() const {
    return {surface_.width() * kTwips, surface_.height() * kTwips};
}

Extent SurfaceCanvas::InnerPixels() const {
    return {static_cast<double>(surface_.width()), static_cast<double>(surface_.height())};
}

void SurfaceCanvas::Clear() {
    surface_.Cls();
}

void SurfaceCanvas::Point(double x, double y, Colour colour) {
    surface_.PSet(x, y, ToQColor(colour));
}

void SurfaceCanvas::Line(double x1, double y1, double x2, double y2, Colour colour) {
    surface_.Line(x1, y1, x2, y2, ToQColor(colour));
}

void SurfaceCanvas::Print(double x, double y, std::u16string_view text) {
    surface_.CurrentX = x;
    surface_.CurrentY = y;
    surface_.Print(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

Extent SurfaceCanvas::CharacterCell() const {
    const Extent pixels = InnerPixels();
    if (pixels.IsEmpty()) return {};
    const QSize cell = cell_.sizeHint();
    return {cell.width() * surface_.ScaleWidth() / pixels.Width,
            cell.height() * surface_.ScaleHeight() / pixels.Height};
}

Colour SurfaceCanvas::Background() const {
    return FromQColor(surface_.BackColor());
}

}  // namespace quorvane::plotter

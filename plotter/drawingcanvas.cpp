#include "plotter/drawingcanvas.h"

#include "platform/qtext.h"
#include "platform/twips.h"

namespace quorvane::plotter {

QColor ToQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

Colour FromQColor(const QColor& colour) {
    return Rgb(colour.red(), colour.green(), colour.blue());
}

UserWindow DrawingCanvas::Window() const {
    return drawing_.Scale();
}

void DrawingCanvas::SetWindow(const UserWindow& window) {
    drawing_.SetScale(window);
}

Extent DrawingCanvas::OuterTwips() const {
    const Extent pixels = InnerPixels();
    return {pixels.Width * platform::kTwipsPerPixel, pixels.Height * platform::kTwipsPerPixel};
}

Extent DrawingCanvas::InnerPixels() const {
    const QSize size = drawing_.PixelSize();
    return {static_cast<double>(size.width()), static_cast<double>(size.height())};
}

void DrawingCanvas::Clear() {
    drawing_.Clear();
}

void DrawingCanvas::Point(double x, double y, Colour colour) {
    drawing_.Point({x, y}, ToQColor(colour));
}

void DrawingCanvas::Line(double x1, double y1, double x2, double y2, Colour colour) {
    drawing_.Line({x1, y1}, {x2, y2}, ToQColor(colour));
}

void DrawingCanvas::Print(double x, double y, std::u16string_view text) {
    drawing_.Text({x, y}, platform::ToQString(text));
}

Extent DrawingCanvas::CharacterCell() const {
    const QSizeF cell = drawing_.CharacterCell();
    return {cell.width(), cell.height()};
}

double DrawingCanvas::TextWidth(std::u16string_view text) const {
    return drawing_.TextWidth(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void DrawingCanvas::Shade(double x, double y, double width, double height, Colour colour,
                          double opacity) {
    QColor tint = ToQColor(colour);
    tint.setAlphaF(static_cast<float>(opacity));
    drawing_.Fill(QPointF(x, y), QPointF(x + width, y + height), tint);
}

Colour DrawingCanvas::Background() const {
    return FromQColor(drawing_.BackColor());
}

}  // namespace quorvane::plotter

#include "plotter/picturefile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <string_view>

#include "io/savefile.h"
#include "plotter/drawingcanvas.h"
#include "plotter/svgcanvas.h"

namespace quorvane::plotter {

namespace {

// The font as the platform lays a picture's text out in it: the family it resolves to, its size
// in pixels of a picture (96 to the inch), and the ascent the painted text is placed by.
SvgFont LaidOut(const QFont& font) {
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    return {QFontInfo(font).family().toStdString(), pixels, QFontMetricsF(font).ascent()};
}

}  // namespace

std::string SvgDocument(const controls::PlotDrawing& drawing, QSize size) {
    using Placed = controls::PlotDrawing::Placed;
    using Kind = controls::PlotDrawing::Kind;
    SvgCanvas svg(size.width(), size.height(), FromQColor(drawing.BackColor()));
    // The canvas's window is its pixels: each primitive goes where the painted picture has it.
    const QFont* font = nullptr;  // the canvas's text font was last set from
    drawing.Replay(QSizeF(size), [&svg, &font](const Placed& item) {
        const Colour colour = Rgb(qRed(item.colour), qGreen(item.colour), qBlue(item.colour));
        const QPointF a = item.from, b = item.to;
        switch (item.kind) {
            case Kind::Point:
                svg.Point(a.x(), a.y(), colour);
                break;
            case Kind::Line:
                svg.Line(a.x(), a.y(), b.x(), b.y(), colour);
                break;
            case Kind::Text:
                svg.SetTextColour(colour);
                if (font == nullptr || *font != *item.font) {
                    font = item.font;
                    svg.SetTextFont(LaidOut(*font));
                }
                svg.Print(a.x(), a.y(),
                          std::u16string_view(reinterpret_cast<const char16_t*>(item.text->utf16()),
                                              static_cast<std::size_t>(item.text->size())));
                break;
            case Kind::Fill:
                svg.Shade(a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), colour,
                          qAlpha(item.colour) / 255.0);
                break;
        }
    });
    return svg.Document();
}

bool SavePicture(const controls::PlotDrawing& drawing, const QString& path, QSize size,
                 qreal ratio) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        const std::string document = SvgDocument(drawing, size);
        return io::SaveWholeFile(
            path, QByteArray(document.data(), static_cast<qsizetype>(document.size())));
    }
    if (suffix == QLatin1String("pdf")) return drawing.SavePdf(path, size);
    return controls::SaveImageFile(drawing.ToImage(size, ratio), path,
                                   suffix == QLatin1String("png") ? "PNG" : "BMP");
}

}  // namespace quorvane::plotter

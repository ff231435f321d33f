#pragma once

// Comparing an SVG document with the raster picture of the same plot: the document read as XML
// and rendered by Qt's SVG renderer, and the coloured pixels of one picture looked for in the
// other. The two painters anti-alias differently (the raster's segments overlap), so a pixel is
// matched by one like it within a pixel, not by an equal one. Tests using it link Qt6::Svg.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace quorvane::testing {

// Empty when the document is well-formed XML, otherwise the reader's message.
inline QString XmlError(const QByteArray& document) {
    QXmlStreamReader xml(document);
    while (!xml.atEnd())
        xml.readNext();
    return xml.hasError() ? xml.errorString() : QString();
}

// The document rendered on white at `size`; a null image when Qt's renderer does not take it.
inline QImage RenderedSvg(const QByteArray& document, QSize size) {
    QSvgRenderer reader(document);
    if (!reader.isValid()) return {};
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    reader.render(&painter);
    return shown;
}

// A colour looked for: `strong` picks the pixels of it, `like` the pixels that lean to it.
struct Hue {
    std::function<bool(QRgb)> strong, like;
};

// How far `p` leans from white to `colour`, 0 (white) to 255 (the colour itself), less its
// distance from the line between the two: anti-aliased pixels of the colour lean part way,
// pixels of another colour hardly at all.
inline int LeanTo(QRgb p, QRgb colour) {
    const double d[] = {255.0 - qRed(colour), 255.0 - qGreen(colour), 255.0 - qBlue(colour)};
    const double q[] = {255.0 - qRed(p), 255.0 - qGreen(p), 255.0 - qBlue(p)};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (length == 0.0) return 0;
    const double t = (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / length;
    double off = 0.0;
    for (int i = 0; i < 3; ++i)
        off += (q[i] - t * d[i]) * (q[i] - t * d[i]);
    return static_cast<int>(255.0 * t - 2.0 * std::sqrt(off));
}

// The pixels of `from` (away from the edge) that some hue calls strong, and how many of them
// have no pixel within a pixel in `to` that leans to the same hue.
struct Coverage {
    int strong = 0, missed = 0;
};
inline Coverage Cover(const QImage& from, const QImage& to, const std::vector<Hue>& hues) {
    Coverage coverage;
    const int width = std::min(from.width(), to.width());
    const int height = std::min(from.height(), to.height());
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            const QRgb p = from.pixel(x, y);
            for (const Hue& hue : hues) {
                if (!hue.strong(p)) continue;
                ++coverage.strong;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy) {
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = hue.like(to.pixel(x + dx, y + dy));
                }
                coverage.missed += found ? 0 : 1;
                break;
            }
        }
    }
    return coverage;
}

}  // namespace quorvane::testing

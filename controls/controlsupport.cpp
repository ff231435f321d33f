#include "controls/controlsupport.h"

#include <QPainter>

namespace quorvane::controls {

void DrawNineSlice(QPainter& painter, const QImage& strip, int cell, QSize cellSize, QRect target,
                   int border) {
    const qreal ratio = strip.devicePixelRatio();
    const int cw = cellSize.width(), ch = cellSize.height(), b = border;
    const int w = target.width(), h = target.height();
    auto piece = [&](QRect destination, QRect source) {
        source.translate(cell * cw, 0);
        const QRectF device(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                            source.height() * ratio);
        painter.drawImage(QRectF(destination.translated(target.topLeft())), strip, device);
    };
    // Corners, edges, then the centre, each stretched where the sizes differ.
    piece({0, 0, b, b}, {0, 0, b, b});
    piece({w - b, 0, b, b}, {cw - b, 0, b, b});
    piece({w - b, h - b, b, b}, {cw - b, ch - b, b, b});
    piece({0, h - b, b, b}, {0, ch - b, b, b});
    piece({b, 0, w - 2 * b, b}, {b, 0, cw - 2 * b, b});
    piece({w - b, b, b, h - 2 * b}, {cw - b, b, b, ch - 2 * b});
    piece({0, b, b, h - 2 * b}, {0, b, b, ch - 2 * b});
    piece({b, h - b, w - 2 * b, b}, {b, ch - b, cw - 2 * b, b});
    piece({b, b, w - 2 * b, h - 2 * b}, {b, b, cw - 2 * b, ch - 2 * b});
}

}  // namespace quorvane::controls

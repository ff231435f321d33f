#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <vector>

namespace quorvane::testing {

// A strip of solid-colour cells, so the look shown can be read off one pixel.
inline QImage SolidStrip(const std::vector<QColor>& cells, int cellWidth, int cellHeight) {
    QImage strip(cellWidth * static_cast<int>(cells.size()), cellHeight, QImage::Format_RGB32);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        for (int x = 0; x < cellWidth; ++x) {
            for (int y = 0; y < cellHeight; ++y)
                strip.setPixel(i * cellWidth + x, y, cells[i].rgb());
        }
    }
    return strip;
}

inline QColor PixelOf(QWidget& widget, QPoint at) {
    return widget.grab().toImage().pixelColor(at);
}

}  // namespace quorvane::testing

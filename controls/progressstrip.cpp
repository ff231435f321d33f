#include "controls/progressstrip.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace quorvane::controls {

ProgressStrip::ProgressStrip(QWidget* parent, QImage texture)
    : QWidget(parent), texture_(std::move(texture)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage ProgressStrip::StripTexture() {
    // Blue glassy segments, drawn at twice the size so they stay crisp on hi-DPI screens.
    constexpr int kScale = 2;
    QImage tile(120 * kScale, 16 * kScale, QImage::Format_RGB32);
    tile.setDevicePixelRatio(kScale);
    QPainter painter(&tile);
    QLinearGradient shade(0, 0, 0, 16);
    shade.setColorAt(0.0, QColor(214, 232, 255));
    shade.setColorAt(0.45, QColor(86, 156, 236));
    shade.setColorAt(1.0, QColor(30, 96, 196));
    painter.fillRect(QRectF(0, 0, 120, 16), QColor(240, 244, 250));
    for (int x = 1; x < 120; x += 8)
        painter.fillRect(QRectF(x, 1, 6, 14), shade);
    return tile;
}

void ProgressStrip::ShowProgress(double value, int maximum, int minimum, double unitWidth) {
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    SetPixelWidth(static_cast<int>(std::lround((value - minimum) * unitWidth)));
}

void ProgressStrip::SetPixelWidth(int width) {
    width = std::max(0, width);
    if (width == this->width()) return;
    resize(width, height());
    repaint();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
    ++repaints_;
    QPainter painter(this);
    if (tile_.isNull()) tile_ = QPixmap::fromImage(texture_);
    painter.drawTiledPixmap(rect(), tile_);
}

}  // namespace quorvane::controls

#include "platform/plotsurface.h"

#include <QPainter>
#include <QResizeEvent>

namespace quorvane::platform {

PlotSurface::PlotSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResetScale();
}

void PlotSurface::SetScaleWidth(double value) {
    width_ = value;
    pixelScale_ = false;
}

void PlotSurface::SetScaleHeight(double value) {
    height_ = value;
    pixelScale_ = false;
}

void PlotSurface::ResetScale() {
    left_ = top_ = 0.0;
    pixelScale_ = true;
}

void PlotSurface::SetBackColor(const QColor& colour) {
    backColor_ = colour;
    Cls();
}

QPointF PlotSurface::ToPixel(QPointF user) const {
    return {(user.x() - left_) * width() / ScaleWidth(),
            (user.y() - top_) * height() / ScaleHeight()};
}

QPointF PlotSurface::FromPixel(QPointF pixel) const {
    return {left_ + pixel.x() * ScaleWidth() / width(),
            top_ + pixel.y() * ScaleHeight() / height()};
}

QImage PlotSurface::Image() const {
    EnsureImage();
    return image_;
}

void PlotSurface::EnsureImage() const {
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(std::max(1, width()), std::max(1, height())) * ratio).toSize();
    if (image_.size() == device && image_.devicePixelRatio() == ratio) return;
    QImage grown(device.expandedTo(image_.size()), QImage::Format_RGB32);
    grown.fill(backColor_);
    grown.setDevicePixelRatio(ratio);
    if (!image_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(QPointF(0, 0), image_);
    }
    image_ = grown;
}

void PlotSurface::Cls() {
    EnsureImage();
    image_.fill(backColor_);
    CurrentX = CurrentY = 0.0;
    update();
}

void PlotSurface::PSet(double x, double y, const QColor& colour) {
    EnsureImage();
    const QPointF p = ToPixel({x, y});
    QPainter painter(&image_);
    painter.fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1.0, 1.0), colour);
    CurrentX = x;
    CurrentY = y;
    update();
}

void PlotSurface::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    EnsureImage();
    QPainter painter(&image_);
    painter.setPen(QPen(colour, 0));  // cosmetic: one device pixel wide at any scale
    painter.drawLine(ToPixel({x1, y1}), ToPixel({x2, y2}));
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void PlotSurface::Print(const QString& text) {
    EnsureImage();
    QPainter painter(&image_);
    painter.setFont(font());
    painter.setPen(foreColor_);
    const QPointF at = ToPixel({CurrentX, CurrentY});
    const QFontMetricsF metrics(font());
    painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    CurrentX = FromPixel({at.x() + metrics.horizontalAdvance(text), at.y()}).x();
    update();
}

bool PlotSurface::SaveBitmap(const QString& path) const {
    return Image().save(path, "BMP");
}

void PlotSurface::paintEvent(QPaintEvent*) {
    EnsureImage();
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    painter.drawImage(QPointF(0, 0), image_);
}

}  // namespace quorvane::platform

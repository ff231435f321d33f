#include "controls/plotsurface.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "platform/twips.h"

namespace quorvane::controls {

PlotSurface::PlotSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    drawing_.SetFont(font());
    drawing_.SetChangeListener([this] {
        if (repaintPending_) return;
        repaintPending_ = true;
        update();
    });
    SyncSize();
}

void PlotSurface::SyncSize() const {
    drawing_.SetPixelSize(size());
}

PlotDrawing& PlotSurface::Drawing() {
    SyncSize();
    return drawing_;
}

const PlotDrawing& PlotSurface::Drawing() const {
    SyncSize();
    return drawing_;
}

void PlotSurface::SetScale(double UserScale::*part, double value) {
    UserScale scale = Drawing().Scale();
    scale.*part = value;
    drawing_.SetScale(scale);
}

void PlotSurface::ResetScale() {
    drawing_.ResetScale();
}

void PlotSurface::SetBackColor(const QColor& colour) {
    drawing_.SetBackColor(colour);
    CurrentX = CurrentY = 0.0;
}

void PlotSurface::Cls() {
    drawing_.Clear();
    CurrentX = CurrentY = 0.0;
}

void PlotSurface::PSet(double x, double y, const QColor& colour) {
    Drawing().Point({x, y}, colour);
    CurrentX = x;
    CurrentY = y;
}

void PlotSurface::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    Drawing().Line({x1, y1}, {x2, y2}, colour);
    CurrentX = x2;
    CurrentY = y2;
}

void PlotSurface::Print(const QString& text) {
    CurrentX = Drawing().Text({CurrentX, CurrentY}, text);
}

QSizeF PlotSurface::OuterTwips() const {
    return QSizeF(width() * platform::kTwipsPerPixel, height() * platform::kTwipsPerPixel);
}

void PlotSurface::SetPointer(Pointer pointer) {
    setCursor(pointer == Pointer::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

QImage PlotSurface::Image() const {
    SyncSize();
    const qreal ratio = devicePixelRatioF();
    const QSize logical(std::max(1, width()), std::max(1, height()));
    const QSize device = (QSizeF(logical) * ratio).toSize();
    const QRectF target(0, 0, logical.width(), logical.height());
    if (cache_.size() != device || cache_.devicePixelRatio() != ratio ||
        generation_ != drawing_.Generation()) {
        cache_ = QImage(device, QImage::Format_RGB32);
        cache_.setDevicePixelRatio(ratio);
        QPainter painter(&cache_);
        drawing_.Render(painter, target);
    } else if (cached_ < drawing_.Size()) {
        QPainter painter(&cache_);
        drawing_.RenderFrom(painter, target, cached_);
    }
    cached_ = drawing_.Size();
    generation_ = drawing_.Generation();
    return cache_;
}

bool PlotSurface::SaveBitmap(const QString& path) const {
    return SaveImageFile(Image(), path, "BMP");
}

void PlotSurface::paintEvent(QPaintEvent*) {
    const QImage image = Image();
    repaintPending_ = false;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image);
}

void PlotSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncSize();
}

void PlotSurface::ReportPointer(QMouseEvent* event) {
    const QPointF at = FromPixel(event->position());
    emit pointerMoved(static_cast<float>(at.x()), static_cast<float>(at.y()), event->buttons());
}

void PlotSurface::mouseMoveEvent(QMouseEvent* event) {
    ReportPointer(event);
}

void PlotSurface::mousePressEvent(QMouseEvent* event) {
    ReportPointer(event);
}

void PlotSurface::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) drawing_.SetFont(font());
    QWidget::changeEvent(event);
}

}  // namespace quorvane::controls

// Its meta-object code here, not with every control's, so a program without a plot surface links
// none of it, nor the drawing under it.
#include "moc_plotsurface.cpp"

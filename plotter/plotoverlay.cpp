#include "plotter/plotoverlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "controls/plotsurface.h"
#include "platform/qtext.h"
#include "plotter/drawingcanvas.h"

namespace quorvane::plotter {

namespace {

constexpr int kMarkerRadius = 5;

}  // namespace

PlotOverlay::PlotOverlay(controls::PlotSurface* surface) : QWidget(surface), surface_(surface) {
    setObjectName(QStringLiteral("plotOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
}

bool PlotOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::Resize) setGeometry(surface_->rect());
    return QWidget::eventFilter(watched, event);
}

QPointF PlotOverlay::PixelOf(Point user) const {
    return surface_->ToPixel(QPointF(user.x, -user.y));
}

QRect PlotOverlay::MarkerRect(Point user) const {
    const QPointF at = PixelOf(user);
    const int r = kMarkerRadius + 2;  // the outline's anti-aliased edge too
    return QRect(static_cast<int>(std::floor(at.x())) - r, static_cast<int>(std::floor(at.y())) - r,
                 2 * r + 2, 2 * r + 2);
}

void PlotOverlay::SetMarker(const std::optional<Point>& user) {
    if (user == marker_) return;
    if (marker_) update(MarkerRect(*marker_));
    marker_ = user;
    if (marker_) update(MarkerRect(*marker_));
}

void PlotOverlay::SetMarks(PlotMarks marks) {
    marks_ = std::move(marks);
    update();
}

void PlotOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    if (marks_.area.size() > 1) {
        QPainterPath area;
        area.moveTo(PixelOf({marks_.area.front().x, 0.0}));
        for (const Point& p : marks_.area)
            area.lineTo(PixelOf(p));
        area.lineTo(PixelOf({marks_.area.back().x, 0.0}));
        area.closeSubpath();
        QColor fill = ToQColor(kAreaColour);
        fill.setAlpha(110);
        painter.fillPath(area, fill);
    }
    const QColor markColour = ToQColor(kMarkColour);
    painter.setPen(QPen(markColour, 1.5));
    const qreal h = kMarkHalfPixels;
    for (const PlotMark& mark : marks_.points) {
        const QPointF at = PixelOf(mark.at);
        painter.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
        painter.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
        painter.drawText(at + QPointF(h + 2, -h - 2), platform::ToQString(mark.label));
    }
    if (marker_) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(QColor(255, 255, 0, 200));
        painter.drawEllipse(PixelOf(*marker_), kMarkerRadius, kMarkerRadius);
    }
}

}  // namespace quorvane::plotter

#include "plotter/plotoverlay.h"

#include <QEvent>
#include <QFontMetricsF>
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
    const QColor markColour = ToQColor(marks_.colour);
    painter.setPen(QPen(markColour, 1.5));
    const qreal h = kMarkHalfPixels;
    // Each label beside its point where it is free and inside; those that fit nowhere counted.
    const QFontMetricsF metrics(painter.font());
    std::vector<Point> at;
    std::vector<Extent> sizes;
    for (const PlotMark& mark : marks_.points) {
        const QPointF pixel = PixelOf(mark.at);
        at.push_back({pixel.x(), pixel.y()});
        sizes.push_back(
            {metrics.horizontalAdvance(platform::ToQString(mark.label)), metrics.height()});
    }
    const std::vector<std::optional<LabelBox>> boxes =
        PlaceLabels(at, sizes, {static_cast<double>(width()), static_cast<double>(height())});
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < marks_.points.size(); ++i) {
        const QPointF pixel(at[i].x, at[i].y);
        painter.drawLine(pixel + QPointF(-h, -h), pixel + QPointF(h, h));
        painter.drawLine(pixel + QPointF(-h, h), pixel + QPointF(h, -h));
        if (!boxes[i]) {
            ++dropped;
            continue;
        }
        const QRectF box(boxes[i]->left, boxes[i]->top, boxes[i]->width, boxes[i]->height);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         platform::ToQString(marks_.points[i].label));
    }
    if (dropped > 0) {
        const QString note = platform::ToQString(DroppedLabelsNote(dropped));
        const QRectF box(0, 0, width() - 4.0, height() - 4.0);
        painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, note);
    }
    if (marker_) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(QColor(255, 255, 0, 200));
        painter.drawEllipse(PixelOf(*marker_), kMarkerRadius, kMarkerRadius);
    }
}

}  // namespace quorvane::plotter

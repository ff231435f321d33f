#pragma once

// The layer above a plot surface's retained drawing: the trace's marker and the marks of the
// analysis. It paints over the surface and never draws into it, so turning it off leaves the
// drawing, and every picture saved from it, as it was. A moved marker repaints only the two small
// rectangles it leaves and enters.

#include <QWidget>
#include <optional>

#include "plotter/marks.h"

namespace quorvane::controls {
class PlotSurface;
}  // namespace quorvane::controls

namespace quorvane::plotter {

class PlotOverlay : public QWidget {
    Q_OBJECT

  public:
    // Covers `surface` and follows its size; the pointer goes through to the surface.
    explicit PlotOverlay(controls::PlotSurface* surface);

    const std::optional<Point>& Marker() const { return marker_; }
    void SetMarker(const std::optional<Point>& user);
    const PlotMarks& Marks() const { return marks_; }
    void SetMarks(PlotMarks marks);
    // The pixel rectangle a marker at that user point covers.
    QRect MarkerRect(Point user) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPointF PixelOf(Point user) const;

    controls::PlotSurface* surface_;
    std::optional<Point> marker_;
    PlotMarks marks_;
};

}  // namespace quorvane::plotter

#pragma once

// The plot surface widget: a picture box with a user scale whose retained drawing is a
// PlotDrawing (primitives in user coordinates), shown through a raster cache at the screen's pixel
// ratio. A resized surface draws its picture again at the new size: it keeps matching the user
// scale and the pointer readouts, with texts at their size and lines one pixel wide. Pointer
// movements (and presses) are reported in surface units with the pressed buttons.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <cstdint>

#include "controls/plotdrawing.h"

namespace quorvane::controls {

class PlotSurface : public QWidget {
    Q_OBJECT

  public:
    enum class Pointer { Arrow, Cross };

    explicit PlotSurface(QWidget* parent = nullptr);

    double ScaleLeft() const { return Drawing().Scale().ScaleLeft; }
    double ScaleTop() const { return Drawing().Scale().ScaleTop; }
    double ScaleWidth() const { return Drawing().Scale().ScaleWidth; }
    double ScaleHeight() const { return Drawing().Scale().ScaleHeight; }
    void SetScaleLeft(double value) { SetScale(&UserScale::ScaleLeft, value); }
    void SetScaleTop(double value) { SetScale(&UserScale::ScaleTop, value); }
    void SetScaleWidth(double value) { SetScale(&UserScale::ScaleWidth, value); }
    void SetScaleHeight(double value) { SetScale(&UserScale::ScaleHeight, value); }
    // Back to pixels: (0, 0) and the surface's size in pixels.
    void ResetScale();

    double CurrentX = 0.0;
    double CurrentY = 0.0;

    QColor BackColor() const { return drawing_.BackColor(); }
    void SetBackColor(const QColor& colour);  // also clears, as a picture box does
    QColor ForeColor() const { return drawing_.ForeColor(); }
    void SetForeColor(const QColor& colour) { drawing_.SetForeColor(colour); }

    QPointF ToPixel(QPointF user) const { return Drawing().ToPixel(user); }
    QPointF FromPixel(QPointF pixel) const { return Drawing().FromPixel(pixel); }

    void Cls();
    void PSet(double x, double y, const QColor& colour);
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    // Writes the text with its top-left corner at (CurrentX, CurrentY) in the fore colour, then
    // moves CurrentX past it.
    void Print(const QString& text);

    // The drawing itself, its pixel size kept to the widget's: what a plot canvas draws on.
    PlotDrawing& Drawing();
    const PlotDrawing& Drawing() const;

    // The outer size in twips (the frame's length unit).
    QSizeF OuterTwips() const;
    void SetPointer(Pointer pointer);

    // The retained drawing at the widget's size and pixel ratio (the screen's cache).
    QImage Image() const;
    bool SaveBitmap(const QString& path) const;

  signals:
    // The pointer at surface point (X, Y) in single precision, with the buttons held.
    void pointerMoved(float X, float Y, Qt::MouseButtons buttons);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void SetScale(double UserScale::*part, double value);
    void SyncSize() const;
    void ReportPointer(QMouseEvent* event);

    mutable PlotDrawing drawing_;
    mutable QImage cache_;
    mutable std::size_t cached_ = 0;            // primitives already in the cache
    mutable std::uint64_t generation_ = ~0ull;  // the drawing's generation the cache shows
    bool repaintPending_ = false;
};

}  // namespace quorvane::controls

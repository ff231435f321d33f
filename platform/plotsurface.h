#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace quorvane::platform {

// A picture surface with a user scale and retained drawing: what is drawn stays as drawn across
// repaints and resizes (a larger surface keeps the drawing at its top-left corner). The user
// window maps (ScaleLeft, ScaleTop) to the top-left pixel and ScaleWidth by ScaleHeight units onto
// the surface's width and height in pixels; a negative ScaleHeight makes y grow upwards.
class PlotSurface : public QWidget {
    Q_OBJECT

  public:
    explicit PlotSurface(QWidget* parent = nullptr);

    double ScaleLeft() const { return left_; }
    double ScaleTop() const { return top_; }
    double ScaleWidth() const { return pixelScale_ ? std::max(1, width()) : width_; }
    double ScaleHeight() const { return pixelScale_ ? std::max(1, height()) : height_; }
    void SetScaleLeft(double value) { left_ = value; }
    void SetScaleTop(double value) { top_ = value; }
    void SetScaleWidth(double value);
    void SetScaleHeight(double value);
    // Back to pixels: (0, 0) and the surface's size in pixels.
    void ResetScale();

    double CurrentX = 0.0;
    double CurrentY = 0.0;

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);  // also clears, as a picture box does
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& colour) { foreColor_ = colour; }

    QPointF ToPixel(QPointF user) const;
    QPointF FromPixel(QPointF pixel) const;

    void Cls();
    void PSet(double x, double y, const QColor& colour);
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    // Writes the text with its top-left corner at (CurrentX, CurrentY) in the fore colour, then
    // moves CurrentX past it.
    void Print(const QString& text);

    // The retained drawing, in device pixels.
    QImage Image() const;
    bool SaveBitmap(const QString& path) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void EnsureImage() const;

    double left_ = 0.0;
    double top_ = 0.0;
    double width_ = 1.0;
    double height_ = 1.0;
    bool pixelScale_ = true;  // the scale follows the size until a user scale is set
    QColor backColor_ = Qt::white;
    QColor foreColor_ = Qt::black;
    mutable QImage image_;  // grown lazily to the current size
};

}  // namespace quorvane::platform

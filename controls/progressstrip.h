#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace quorvane::controls {

// The textured progress strip of long computations: its left edge stays, its width shows the
// progress, and it repaints at once, but only when its width in pixels changes, so a loop of
// many small steps stays cheap. Screen readers read it as "进度" with its value in percent.
class ProgressStrip : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressStrip(QWidget* parent = nullptr, QImage texture = StripTexture());

    // Clamps value into [minimum, maximum] (above maximum first, then below minimum) and sets
    // the width to (value - minimum) * unitWidth pixels.
    void ShowProgress(double value, int maximum, int minimum, double unitWidth);
    void SetPixelWidth(int width);

    int repaintCount() const { return repaints_; }
    // How far the run has come, 0 to 100: what a screen reader reads as the strip's value.
    int percent() const { return percent_; }

    // The shipped texture, shared by every strip of the program.
    static QImage StripTexture();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage texture_;
    QPixmap tile_;  // the texture converted once, not on every repaint of a run
    int repaints_ = 0;
    int percent_ = 0;
};

}  // namespace quorvane::controls

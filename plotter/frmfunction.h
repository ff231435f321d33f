#pragma once

// A plot window of the plotter frame: the plot surface with its own user window, the textured
// strip that shows sampling progress, the function and extremes labels, and the two pointer
// readouts. The pointer modes armed by the frame are carried out here.

#include <QWidget>
#include <memory>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

class QFontMetrics;
class QLabel;

namespace quorvane::platform {
class Dialogs;
class PlotSurface;
class ProgressStrip;
}  // namespace quorvane::platform

namespace quorvane::plotter {

class DrawingCanvas;
class PlotCanvas;
class Renderer;

// What a plot window is built with.
struct PlotWindowContext {
    platform::Dialogs& dialogs;
    MessageSink& messages;
    PlotterState& state;
    // The engine's angle question: degrees, else radians.
    DegreeQuestion isDegrees;
};

inline const QString kNewPlotCaption = QStringLiteral("新函数");

// `wanted` made no larger than the available area of the screen `window` is on (the primary
// screen before it is shown), less room for the window manager's frame.
QSize FittingTheScreen(const QWidget& window, QSize wanted);

// As much of `text` as fits `width` pixels, ending in "…" where it was cut, never inside a number.
QString ElideOutsideNumbers(const QString& text, const QFontMetrics& metrics, int width);
// The free band between the surface and the bottom labels, in twips.
inline constexpr int kReadoutBandTwips = 720;

class frmfunction : public QWidget {
    Q_OBJECT

  public:
    explicit frmfunction(PlotWindowContext context, QWidget* parent = nullptr);
    ~frmfunction() override;

    platform::PlotSurface* surface() const { return Picture1; }
    PlotCanvas& canvas() const;
    // The drawing routines over this window's surface, in the current colours.
    Renderer renderer() const;
    platform::ProgressStrip* strip() const { return Picture2; }
    QLabel* functionLabel() const { return labfunname; }
    QLabel* extremesLabel() const { return labmaxmin; }
    QLabel* firstReadout() const { return Label1; }
    QLabel* secondReadout() const { return Label2; }

    // Places the surface, the strip and the labels for the window's size; the strip gets the
    // full width back.
    void LayoutPlotWindow();
    // Draws the samples of `function` in `colour` and shows the labels of its kind.
    void PlotPoints(const PlotFunction& function, Colour colour);
    // The window applied, then clear, axes and ticks.
    void ApplyWindow(const UserWindow& window);
    // `BuildStandardAxes` once the window is on screen with its final size (at once when it is).
    void StartWithStandardSystem();

    // A pointer movement over the surface at (X, Y) in surface units: the readouts, then the
    // armed pointer modes when exactly the left button is held.
    void PointerMoved(Qt::MouseButtons buttons, float X, float Y);

  signals:
    void Resized(frmfunction* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ShowLabels(const std::u16string& function, const std::u16string& extremes);
    // The two labels share the bottom strip: the extremes their own width where it can be had,
    // the function the rest, each elided where it does not fit.
    void PlaceLabels(int top, int height);
    void ShowReadouts(float X, float Y);
    void CarryOutPointerModes(float X, float Y);

    PlotWindowContext context_;
    platform::PlotSurface* Picture1 = nullptr;
    platform::ProgressStrip* Picture2 = nullptr;
    QLabel* labfunname = nullptr;
    QLabel* labmaxmin = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* stringhw = nullptr;
    QString functionText_;  // the labels' whole texts, however much of them shows
    QString extremesText_;
    std::unique_ptr<DrawingCanvas> canvas_;
    bool standardOnShow_ = false;
};

}  // namespace quorvane::plotter

#pragma once

// A plot window of the plotter frame: the plot surface with its own user window, the textured
// strip that shows sampling progress, the function and extremes labels, and the two pointer
// readouts. The pointer modes armed by the frame are carried out here.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/expressionfunction.h"
#include "engine/evaluator.h"
#include "plotter/curvelist.h"
#include "plotter/legend.h"
#include "plotter/plotstate.h"
#include "plotter/trace.h"
#include "plotter/userwindow.h"

class QFontMetrics;
class QLabel;

namespace quorvane::platform {
class Dialogs;
}  // namespace quorvane::platform
namespace quorvane::controls {
class PlotSurface;
class ProgressStrip;
}  // namespace quorvane::controls

namespace quorvane::plotter {

class DrawingCanvas;
class PlotCanvas;
class PlotOverlay;
class Renderer;

// What a plot window is built with.
struct PlotWindowContext {
    platform::Dialogs& dialogs;
    MessageSink& messages;
    PlotterState& state;
    // The engine's angle question: degrees, else radians.
    AngleQuestion angleUnit;
};

inline const QString kNewPlotCaption = QStringLiteral("新函数");

// `wanted` made no larger than the available area of the screen `window` is on (the primary
// screen before it is shown), less room for the window manager's frame.
QSize FittingTheScreen(const QWidget& window, QSize wanted);

// As much of `text` as fits `width` pixels, ending in "…" where it was cut, never inside a number.
QString ElideOutsideNumbers(const QString& text, const QFontMetrics& metrics, int width);
// The free band between the surface and the bottom labels, in twips.
inline constexpr int kReadoutBandTwips = 720;

class PlotWindow : public QWidget {
    Q_OBJECT

  public:
    explicit PlotWindow(PlotWindowContext context, QWidget* parent = nullptr);
    ~PlotWindow() override;

    controls::PlotSurface* surface() const { return surface_; }
    PlotCanvas& canvas() const;
    // The drawing routines over this window's surface, in the current colours.
    Renderer renderer() const;
    controls::ProgressStrip* strip() const { return strip_; }
    QLabel* functionLabel() const { return functionLabel_; }
    QLabel* extremesLabel() const { return extremesLabel_; }
    QLabel* firstReadout() const { return xReadout_; }
    // "部分区间无定义" over the strip while the drawn function has gaps.
    QLabel* gapNotice() const { return gapNotice_; }

    // Places the surface, the strip and the labels for the window's size; the strip gets the
    // full width back.
    void LayoutPlotWindow();
    // Draws the samples of `function` in `colour` and shows the labels of its kind.
    void PlotPoints(const PlotFunction& function, Colour colour,
                    FunctionKind kind = FunctionKind::Cartesian, bool dashed = false);

    // The window's curves; after changing them, CurvesChanged() tells the window and the frame.
    CurveList& curves() { return curves_; }
    const CurveList& curves() const { return curves_; }
    // The selected curve's record, or an empty one.
    const PlotFunction& SelectedRecord() const;
    // Draws every visible curve over the picture, the selected one last, and shows the selected
    // one's labels (`miRedraw`).
    void DrawCurves();
    // The curve just added drawn over the picture; with a legend to show, the picture again.
    void DrawAdded();
    // Draws every visible curve in the background colour (`miEClearFun`).
    void EraseCurves();
    // The picture again: cleared, axes and ticks, every visible curve.
    void Repaint();
    // Samples every visible curve that follows the window over the visible x range again.
    void Resample(Evaluator& evaluator);
    // Where the legend was drawn last, in surface units; none while there is no legend.
    const std::optional<LegendBox>& legend() const { return legendBox_; }
    // Selects curve `index`: its labels, and the trace moves onto it.
    void SelectCurve(int index);
    // The list changed (a curve added, edited, removed, shown or hidden, coloured).
    void CurvesChanged();
    // The window applied, then clear, axes and ticks.
    void ApplyWindow(const UserWindow& window);
    // `BuildStandardAxes` once the window is on screen with its final size (at once when it is).
    void StartWithStandardSystem();
    // "建立坐标系": the picture cleared, then the standard system's axes and ticks.
    void BuildStandardSystem();
    // What a command adds over the axes: drawn now, and again when the window is resized.
    enum class Decoration { Ticks, Grid, PiGrid, PiMarks };
    void Decorate(Decoration decoration);

    // A pointer movement over the surface at (X, Y) in surface units: the readouts, then the
    // armed pointer modes when exactly the left button is held.
    void PointerMoved(Qt::MouseButtons buttons, float X, float Y);

    // The layer of the trace's marker and the analysis marks.
    PlotOverlay* overlay() const { return overlay_; }
    // While tracing, a pointer movement puts the marker on the curve and the readouts show its
    // point; turned off, the marker goes and the readouts follow the pointer again.
    void SetTracing(bool on);
    bool Tracing() const { return tracing_; }
    const std::optional<TracePoint>& Traced() const { return traced_; }
    // The marker `by` samples further along the curve.
    void StepTrace(int by);
    // Asks for the window scaled by `factor` about its middle ("+", "-").
    void ZoomAboutMiddle(double factor);

  signals:
    void Resized(PlotWindow* window);
    // The wheel, a middle-button drag or a key asks for a new user window; the frame applies
    // and redraws it.
    void WindowChangeAsked(PlotWindow* window, const UserWindow& next);
    // Another function was drawn: the marks of the earlier one's analysis are gone.
    void MarksCleared();
    // The curves or the selection changed.
    void CurveListChanged(PlotWindow* window);
    // Esc while tracing: the frame turns the trace off.
    void TraceEndAsked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ShowLabels(const std::u16string& function, const std::u16string& extremes);
    // The two labels share the bottom strip: the extremes their own width where it can be had,
    // the function the rest, each elided where it does not fit.
    void PlaceLabels(int top, int height);
    void ShowReadouts(float X, float Y);
    void CarryOutPointerModes(float X, float Y);
    void TraceTo(float X, float Y);
    void ShowTraced(const std::optional<TracePoint>& point);
    void Pan(float X, float Y);
    bool Wheel(QWheelEvent* event);
    // f of the record's expression, kept while the expression stays.
    analysis::ExpressionFunction* TraceValue();

    void ShowSelectedLabels();
    // A resize draws the picture again at the new size, so its labels are measured for it, when
    // the picture holds only what this window drew (the axes and ticks of its system, then these
    // steps in order); anything drawn into it from outside leaves it as it is.
    enum class Step { Curves, Ticks, Grid, PiGrid, PiMarks };
    void Draw(Step step);
    void Replayable(std::vector<Step> steps);
    bool CanReplay() const;
    void Replay();
    void DrawCurvesNow();
    void DrawLegendOver();
    // A left-button drag that starts on the legend moves it; true while one does.
    bool DragLegend(Qt::MouseButtons buttons, float X, float Y);

    PlotWindowContext context_;
    CurveList curves_;
    std::optional<LegendBox> legendBox_;
    std::optional<Point> legendAt_;    // where the user put it, as fractions of the window
    std::optional<Point> legendHold_;  // the pointer's offset from the box during a drag
    controls::PlotSurface* surface_ = nullptr;
    controls::ProgressStrip* strip_ = nullptr;
    QLabel* functionLabel_ = nullptr;
    QLabel* extremesLabel_ = nullptr;
    QLabel* xReadout_ = nullptr;
    QLabel* yReadout_ = nullptr;
    QLabel* gapNotice_ = nullptr;
    QLabel* textProbe_ = nullptr;
    QString functionText_;  // the labels' whole texts, however much of them shows
    QString extremesText_;
    std::unique_ptr<DrawingCanvas> canvas_;
    bool standardOnShow_ = false;
    PlotOverlay* overlay_ = nullptr;
    bool tracing_ = false;
    std::optional<TracePoint> traced_;
    std::unique_ptr<analysis::ExpressionFunction> traceValue_;
    std::u16string traceExpression_;
    std::u16string markedExpression_;  // the function the overlay's marks belong to
    // The surface point held by a middle-button drag: it follows the pointer.
    std::optional<QPointF> panHold_;
    std::vector<Step> steps_;
    // The drawing as these steps left it (its generation and size); none: not replayable.
    std::optional<std::pair<std::uint64_t, std::size_t>> replayable_;
};

}  // namespace quorvane::plotter

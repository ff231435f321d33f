// The plotter's windows on the offscreen platform: opening the frame to its first plot window
// painted (beside a bare frame with one sub-window), a pointer movement over a 2000-sample graph
// (with trace off and on), a wheel step to the new window redrawn, and "完  成" with 2000 samples
// to the graph shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "controls/expressionentry.h"
#include "controls/plotsurface.h"
#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/scriptedplatform.h"
#include "plotter/functiondialog.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "plotter/sampler.h"

namespace {

using namespace quorvane;

// Waits, handling events, until the widget has painted once.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* widget) { widget->installEventFilter(this); }
    void Wait() {
        while (!painted_)
            QApplication::processEvents();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ = true;
        return false;
    }

  private:
    bool painted_ = false;
};

struct Plotter {
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages{scripted.dialogs};
    Evaluator evaluator{messages, [] { return AngleUnit::Radians; }};
    plotter::PlotterState state;
    plotter::PlotterContext Context() {
        return {scripted.services,
                evaluator,
                messages,
                state,
                [] { return AngleUnit::Radians; },
                nullptr};
    }
};

void BM_OpenPlotterFrame(benchmark::State& state) {
    Plotter plotter;
    for (auto _ : state) {
        plotter::PlotterFrame frame(plotter.Context());
        FirstPaint painted(frame.ActivePlot()->surface());
        frame.show();
        painted.Wait();
    }
}
BENCHMARK(BM_OpenPlotterFrame)->Unit(benchmark::kMillisecond);

// The yardstick: a bare QMainWindow with a QMdiArea and one sub-window, to its first paint.
void BM_BareMdiFramePeer(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow frame;
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        auto* content = new QWidget;
        area->addSubWindow(content)->resize(560, 400);
        frame.resize(900, 640);
        FirstPaint painted(content);
        frame.show();
        painted.Wait();
    }
}
BENCHMARK(BM_BareMdiFramePeer)->Unit(benchmark::kMillisecond);

// Opens the dialog and sets a 2000-sample definition of the expression.
plotter::FunctionDialog* Define2000(plotter::PlotterFrame& frame) {
    frame.ToolClick(QStringLiteral("miENewfun"));
    plotter::FunctionDialog* dialog = frame.definitionDialog();
    dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"))
        ->setText(QStringLiteral("sin(A)*A^2+ln(abs(A)+1)"));
    dialog->findChild<QComboBox*>(QStringLiteral("Comfunnumber"))
        ->setCurrentText(QStringLiteral("2000"));
    return dialog;
}

void BM_PointerMoveOver2000Samples(benchmark::State& state) {
    Plotter plotter;
    plotter::PlotterFrame frame(plotter.Context());
    frame.show();
    Define2000(frame)->DefineAndDraw();
    QApplication::processEvents();
    controls::PlotSurface* surface = frame.ActivePlot()->surface();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(10 + step++ % 300, 40);
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }
    benchmark::DoNotOptimize(frame.ActivePlot()->firstReadout()->text());
}
BENCHMARK(BM_PointerMoveOver2000Samples)->Unit(benchmark::kMicrosecond);

// A pointer movement over the 2000-sample graph with what it paints (the readouts, and with
// trace on the marker's two small rectangles): trace off (0), the yardstick, and on (1).
void BM_PointerMovePainted(benchmark::State& state) {
    Plotter plotter;
    plotter::PlotterFrame frame(plotter.Context());
    frame.show();
    Define2000(frame)->DefineAndDraw();
    if (state.range(0) == 1) frame.ToolClick(QStringLiteral("miTrace"));
    QApplication::processEvents();
    controls::PlotSurface* surface = frame.ActivePlot()->surface();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(10 + step++ % 300, 40);
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(frame.ActivePlot()->firstReadout()->text());
}
BENCHMARK(BM_PointerMovePainted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One wheel step over the 2000-sample graph to the new window shown: the window applied, the
// function sampled afresh over it, drawn, and the surface painted. Steps alternate in and out.
void BM_WheelZoomRedraw2000(benchmark::State& state) {
    Plotter plotter;
    plotter::PlotterFrame frame(plotter.Context());
    frame.show();
    Define2000(frame)->DefineAndDraw();
    QApplication::processEvents();
    controls::PlotSurface* surface = frame.ActivePlot()->surface();
    const QPointF at(200, 150);
    int step = 0;
    for (auto _ : state) {
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(),
                          QPoint(0, step++ % 2 == 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
        surface->repaint();
    }
    if (frame.ActivePlot()->SelectedRecord().PointCount() != 2000)
        state.SkipWithError("the graph was not resampled");
}
BENCHMARK(BM_WheelZoomRedraw2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same wheel step with 8 curves of 2000 samples in the window (the goal is one frame, 16 ms):
// every curve sampled afresh over the new range, drawn with the legend, and the surface painted.
void BM_WheelZoomRedraw8Curves(benchmark::State& state) {
    Plotter plotter;
    plotter::PlotterFrame frame(plotter.Context());
    frame.show();
    const char16_t* expressions[] = {u"sin(A)*A^2+ln(abs(A)+1)",
                                     u"cos(A)",
                                     u"A^3/8-A",
                                     u"2*sin(A)",
                                     u"A/2+3",
                                     u"ln(A)",
                                     u"1/(1+A^2)",
                                     u"tan(A)"};
    plotter::FunctionDialog* dialog = Define2000(frame);
    auto* box = dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"));
    for (const char16_t* expression : expressions) {
        frame.ToolClick(QStringLiteral("miENewfun"));
        box->setText(QString::fromUtf16(expression));
        dialog->DefineAndDraw();
    }
    QApplication::processEvents();
    if (frame.ActivePlot()->curves().Count() != 8) state.SkipWithError("not 8 curves");
    controls::PlotSurface* surface = frame.ActivePlot()->surface();
    const QPointF at(200, 150);
    int step = 0;
    for (auto _ : state) {
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(),
                          QPoint(0, step++ % 2 == 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
        surface->repaint();
    }
    for (const plotter::Curve& curve : frame.ActivePlot()->curves()) {
        if (curve.record.PointCount() != 2000) state.SkipWithError("a curve was not resampled");
    }
}
BENCHMARK(BM_WheelZoomRedraw8Curves)->Unit(benchmark::kMillisecond)->UseRealTime();

// "零点" and "极值" of the 2000-sample graph over the standard window to the lines listed.
void BM_ZerosAndExtremaListed(benchmark::State& state) {
    Plotter plotter;
    plotter::PlotterFrame frame(plotter.Context());
    frame.show();
    Define2000(frame)->DefineAndDraw();
    QApplication::processEvents();
    for (auto _ : state) {
        frame.ToolClick(QStringLiteral("miAZero"));
        frame.ToolClick(QStringLiteral("miAExtrema"));
    }
}
BENCHMARK(BM_ZerosAndExtremaListed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Command1With2000Samples(benchmark::State& state) {
    Plotter plotter;
    plotter::PlotterFrame frame(plotter.Context());
    frame.show();
    plotter::FunctionDialog* dialog = Define2000(frame);
    auto* done = dialog->findChild<controls::SkinnedPushButton*>(QStringLiteral("Command1"));
    controls::PlotSurface* surface = frame.ActivePlot()->surface();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        frame.ToolClick(QStringLiteral("miEClear"));
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::mouseClick(done, Qt::LeftButton);
        surface->repaint();  // the graph shown
    }
}
BENCHMARK(BM_Command1With2000Samples)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sampling alone, without the windows: what the click's time is measured against.
void BM_SamplingOnly2000(benchmark::State& state) {
    Plotter plotter;
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    plotter::Sampler sampler(plotter.evaluator, radians, plotter.messages);
    plotter::Definition definition;
    definition.FunExpr = u"sin(A)*A^2+ln(abs(A)+1)";
    definition.PointCount = u"2000";
    plotter::PlotFunction record;
    for (auto _ : state) {
        sampler.Define(definition, {-10, -5, 20, 10}, false, record, [](int) { return true; });
    }
}
BENCHMARK(BM_SamplingOnly2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

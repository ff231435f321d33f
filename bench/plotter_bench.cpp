// Sampling through the engine against a re-parsing C++ yardstick, and the drawing: a full
// re-render at pixel ratio 2 and the bitmap export.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>

#include "bench/reparse_peer.h"
#include "controls/imageencoders.h"
#include "controls/plotdrawing.h"
#include "engine/numbertext.h"
#include "plotter/drawingcanvas.h"
#include "plotter/implicit.h"
#include "plotter/region.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"

namespace {

using namespace quorvane;

constexpr int kSamples = 2000;
constexpr char kExpression[] = "sin(A)*A^2+ln(abs(A)+1)";
constexpr char16_t kFunction[] = u"sin(A)*A^2+ln(abs(A)+1)";

// The i-th of the samples from -10 to 10.
double SampleX(int i) {
    return -10 + 20.0 * i / (kSamples - 1);
}

plotter::PlotFunction Sampled(Evaluator& evaluator, const AngleQuestion& isDegrees,
                              MessageSink& sink) {
    plotter::PlotFunction f;
    f.FunExpr = kFunction;
    f.XStart = -10;
    f.XEnd = 10;
    f.Resize(kSamples);
    plotter::Sampler(evaluator, isDegrees, sink).SampleFunction(f, {});
    return f;
}

void BM_SampleFunction2000(benchmark::State& state) {
    NullMessageSink sink;
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    Evaluator evaluator(sink, radians);
    for (auto _ : state)
        benchmark::DoNotOptimize(Sampled(evaluator, radians, sink));
}
// The sampler as the plotter runs it, on the one thread: the figure is the time on the clock.
BENCHMARK(BM_SampleFunction2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same samples one after another on one thread, each through EvaluateAtX.
void BM_EvaluateAtX2000(benchmark::State& state) {
    NullMessageSink sink;
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    Evaluator evaluator(sink, radians);
    plotter::Sampler sampler(evaluator, radians, sink);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kSamples; ++i) {
            sum += ParseNumber(sampler.EvaluateAtX(kFunction, SampleX(i)));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EvaluateAtX2000)->Unit(benchmark::kMillisecond);

// What the sampler adds to each evaluation: the number text of x going in and the result's
// conversion coming out.
void BM_NumberTexts2000(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kSamples; ++i) {
            sum += ParseNumber(FormatDouble(SampleX(i)));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_NumberTexts2000)->Unit(benchmark::kMillisecond);

void BM_ReparsingPeer2000(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kSamples; ++i) {
            sum += bench::ReparsingPeer::At(kExpression, SampleX(i));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReparsingPeer2000)->Unit(benchmark::kMillisecond);

void BM_PlainLoop2000(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kSamples; ++i) {
            const double x = SampleX(i);
            sum += std::sin(x) * x * x + std::log(std::fabs(x) + 1);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainLoop2000)->Unit(benchmark::kMillisecond);

// An 800 by 600 surface with the grid, axes, ticks and labels and the 2000-sample graph.
struct Drawn {
    NullMessageSink sink;
    AngleQuestion radians = [] { return AngleUnit::Radians; };
    Evaluator evaluator{sink, radians};
    controls::PlotDrawing drawing{QSize(800, 600)};
    Drawn() {
        plotter::DrawingCanvas canvas(drawing);
        plotter::PlotColours colours;
        plotter::Renderer renderer(canvas, colours, sink);
        renderer.BuildStandardAxes();
        renderer.DrawGrid();
        const plotter::PlotFunction f = Sampled(evaluator, radians, sink);
        renderer.PlotPoints(f, plotter::FunctionKind::Cartesian, colours.FunctionColour);
    }
};

void BM_RerenderRatio2(benchmark::State& state) {
    const Drawn drawn;
    QImage image(QSize(1600, 1200), QImage::Format_RGB32);
    image.setDevicePixelRatio(2.0);
    for (auto _ : state) {
        QPainter painter(&image);
        drawn.drawing.Render(painter, QRectF(0, 0, 800, 600));
    }
    state.counters["primitives"] = static_cast<double>(drawn.drawing.Size());
}
BENCHMARK(BM_RerenderRatio2)->Unit(benchmark::kMillisecond);

void BM_BmpExportRatio2(benchmark::State& state) {
    const Drawn drawn;
    const QImage image = drawn.drawing.ToImage(QSize(800, 600), 2.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(controls::EncodeBmp(image).size());
}
BENCHMARK(BM_BmpExportRatio2)->Unit(benchmark::kMillisecond);

void BM_PngExportRatio2(benchmark::State& state) {
    const Drawn drawn;
    const QImage image = drawn.drawing.ToImage(QSize(800, 600), 2.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(controls::EncodePng(image).size());
}
BENCHMARK(BM_PngExportRatio2)->Unit(benchmark::kMillisecond);

// An implicit circle and an inequality's region over the standard window of an 800 by 600
// surface (the goals are 20 and 30 ms).
const plotter::UserWindow kWindow800x600{-20.0 / 3, -5, 40.0 / 3, 10};

void BM_ImplicitCircle800x600(benchmark::State& state) {
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            plotter::TraceImplicit(u"A^2+B^2=4", kWindow800x600, {800, 600}, radians));
    }
}
BENCHMARK(BM_ImplicitCircle800x600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Region800x600(benchmark::State& state) {
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            plotter::TraceRegion(u"A^2+B^2<=4", kWindow800x600, {800, 600}, radians));
    }
}
BENCHMARK(BM_Region800x600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

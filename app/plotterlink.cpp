#include "app/plotterlink.h"

#include <algorithm>
#include <cmath>

#include "engine/numbertext.h"
#include "plotter/canvas.h"
#include "plotter/marks.h"
#include "plotter/plotoverlay.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"

namespace quorvane::app {

namespace {

plotter::PlotWindow* ActivePlot(QWidget* plotterFrame) {
    auto* frame = qobject_cast<plotter::PlotterFrame*>(plotterFrame);
    return frame != nullptr ? frame->ActivePlot() : nullptr;
}

// The frame's active plot window, a new one when there is none.
plotter::PlotWindow* PlotToDrawIn(QWidget* plotterFrame) {
    auto* frame = qobject_cast<plotter::PlotterFrame*>(plotterFrame);
    if (frame == nullptr) return nullptr;
    if (frame->ActivePlot() == nullptr) frame->ToolClick(QStringLiteral("miWNew"));
    return frame->ActivePlot();
}

// From `low` to `high` with a tenth of the span added at each end (a unit, or a tenth of the
// value, around a single value).
std::pair<double, double> WithMargin(double low, double high) {
    const double span = high - low;
    const double margin = span > 0 ? span / 10.0 : std::max(1.0, std::fabs(low) / 10.0);
    return {low - margin, high + margin};
}

// The user window showing every point with a margin; surface y grows downwards.
plotter::UserWindow WindowAround(const std::vector<std::pair<double, double>>& points) {
    const auto [xLow, xHigh] =
        std::minmax_element(points.begin(), points.end(),
                            [](const auto& p, const auto& q) { return p.first < q.first; });
    const auto [yLow, yHigh] =
        std::minmax_element(points.begin(), points.end(),
                            [](const auto& p, const auto& q) { return p.second < q.second; });
    const auto [left, right] = WithMargin(xLow->first, xHigh->first);
    const auto [bottom, top] = WithMargin(yLow->second, yHigh->second);
    return {left, -top, right - left, top - bottom};
}

}  // namespace

std::optional<std::pair<double, double>> VisibleXRange(QWidget* plotterFrame) {
    const plotter::PlotWindow* plot = ActivePlot(plotterFrame);
    if (plot == nullptr) return std::nullopt;
    const plotter::UserWindow window = plot->canvas().Window();
    const double left = std::min(window.ScaleLeft, window.ScaleLeft + window.ScaleWidth);
    const double right = std::max(window.ScaleLeft, window.ScaleLeft + window.ScaleWidth);
    if (!(left < right)) return std::nullopt;
    return std::pair{left, right};
}

void DrawInPlotter(QWidget* plotterFrame, const PlotterLink& link, const std::u16string& expression,
                   double lower, double upper, const std::vector<double>& marks) {
    auto* frame = qobject_cast<plotter::PlotterFrame*>(plotterFrame);
    if (frame == nullptr) return;
    if (frame->ActivePlot() == nullptr) frame->ToolClick(QStringLiteral("miWNew"));
    plotter::PlotWindow* plot = frame->ActivePlot();
    if (plot == nullptr) return;
    plotter::Definition definition;
    definition.FunExpr = expression;
    definition.CustomInterval = true;
    definition.Lower = FormatDouble(lower);
    definition.Upper = FormatDouble(upper);
    definition.PointCount = u"1000";
    plotter::Sampler sampler(link.evaluator, link.angleUnit, link.messages);
    plotter::Curve curve;
    curve.definition = definition;
    const plotter::SampleOutcome outcome =
        sampler.Define(definition, plot->canvas().Window(), false, curve.record, {});
    if (outcome != plotter::SampleOutcome::Complete && outcome != plotter::SampleOutcome::Gaps &&
        outcome != plotter::SampleOutcome::Partial)
        return;
    // The equation's function joins the window's curves, in a colour of its own.
    curve.colour = plot->curves().NextColour(link.state.Colours.FunctionColour);
    plot->curves().Add(curve);
    plot->DrawAdded();
    plot->CurvesChanged();
    // The roots go into the overlay, as the plotter's own analysis marks do: the drawing, and a
    // picture saved from it, hold the graph alone.
    plotter::PlotMarks roots;
    for (double x : marks)
        roots.points.push_back({{x, 0.0}, plotter::PointLabel({x, 0.0})});
    plot->overlay()->SetMarks(std::move(roots));
}

void DrawPointsInPlotter(QWidget* plotterFrame, const PlotterLink& link,
                         const std::vector<std::pair<double, double>>& points,
                         const std::u16string& fitted) {
    if (points.empty()) return;
    plotter::PlotWindow* plot = PlotToDrawIn(plotterFrame);
    if (plot == nullptr) return;
    const plotter::UserWindow window = WindowAround(points);
    if (!plotter::FitsSixteenBits(window)) {
        link.messages.ShowMessage(plotter::kOutOfRangeMessage);
        return;
    }
    plot->ApplyWindow(window);
    // The curves already there follow the new range, as after a zoom.
    plot->Resample(link.evaluator);
    const plotter::Colour colour = plot->curves().NextColour(link.state.Colours.FunctionColour);

    plotter::Curve marks;
    marks.kind = plotter::FunctionKind::Points;
    marks.colour = colour;
    plotter::PlotFunction& record = marks.record;
    record.Resize(static_cast<int>(std::min<std::size_t>(points.size(), 32767)));
    for (int i = 0; i < record.PointCount(); ++i) {
        const auto& [x, y] = points[static_cast<std::size_t>(i)];
        record.XValues[i] = x;
        record.YValues[i] = y;
        record.YMax = i == 0 ? y : std::max(record.YMax, y);
        record.YMin = i == 0 ? y : std::min(record.YMin, y);
    }
    record.XStart = window.ScaleLeft;
    record.XEnd = window.ScaleLeft + window.ScaleWidth;
    plot->curves().Add(std::move(marks));

    // The fitted function follows the window, as one the definition dialog draws over it.
    plotter::Curve curve;
    curve.definition.FunExpr = fitted;
    curve.definition.PointCount = u"1000";
    curve.colour = colour;
    plotter::Sampler sampler(link.evaluator, link.angleUnit, link.messages);
    const plotter::SampleOutcome outcome =
        sampler.Define(curve.definition, window, false, curve.record, {});
    if (outcome == plotter::SampleOutcome::Complete || outcome == plotter::SampleOutcome::Gaps ||
        outcome == plotter::SampleOutcome::Partial)
        plot->curves().Add(std::move(curve));
    plot->Repaint();
    plot->CurvesChanged();
}

}  // namespace quorvane::app

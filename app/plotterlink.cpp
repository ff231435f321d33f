#include "app/plotterlink.h"

#include <algorithm>

#include "engine/numbertext.h"
#include "plotter/canvas.h"
#include "plotter/marks.h"
#include "plotter/plotoverlay.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "plotter/sampler.h"

namespace quorvane::app {

namespace {

plotter::PlotWindow* ActivePlot(QWidget* plotterFrame) {
    auto* frame = qobject_cast<plotter::PlotterFrame*>(plotterFrame);
    return frame != nullptr ? frame->ActivePlot() : nullptr;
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

}  // namespace quorvane::app

#pragma once

// What the solver and statistics windows ask of the plotter frame, kept to a few calls so no
// window knows another: the x range the active plot window shows, drawing an equation's function
// with its roots marked, and drawing data points with the curve fitted to them.

#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"

namespace quorvane::app {

// From the left to the right edge of the frame's active plot window; none without one.
std::optional<std::pair<double, double>> VisibleXRange(QWidget* plotterFrame);

struct PlotterLink {
    Evaluator& evaluator;
    MessageSink& messages;
    AngleQuestion angleUnit;
    plotter::PlotterState& state;
};

// Defines `expression` over [lower, upper] in the active plot window as the definition dialog
// would (a new plot window when there is none), draws it, and marks each x of `marks` on the
// x axis in the plot window's overlay.
void DrawInPlotter(QWidget* plotterFrame, const PlotterLink& link, const std::u16string& expression,
                   double lower, double upper, const std::vector<double>& marks);

// Draws `points` as a set of marks and `fitted` (a function of A) as a curve over the visible x
// range, both in the window's next colour, in the active plot window (a new plot window when there
// is none), whose range is first fitted around the points with a margin.
void DrawPointsInPlotter(QWidget* plotterFrame, const PlotterLink& link,
                         const std::vector<std::pair<double, double>>& points,
                         const std::u16string& fitted);

}  // namespace quorvane::app

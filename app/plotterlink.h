#pragma once

// What the solver window asks of the plotter frame, kept to two calls so neither window knows the
// other: the x range the active plot window shows, and drawing an equation's function with its
// roots marked.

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

}  // namespace quorvane::app

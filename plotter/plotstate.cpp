#include "plotter/plotstate.h"

#include <algorithm>

namespace quorvane::plotter {

void PlotFunction::Redim(int count) {
    PointCount = count < 0 ? 0 : count;
    XValues.Redim(count);
    YValues.Redim(count);
}

bool HasGaps(const PlotFunction& function) {
    const int count = std::min(function.XValues.Count(), function.YValues.Count());
    for (int i = 1; i <= count; ++i) {
        if (!SampleDefined(function.XValues(i), function.YValues(i))) return true;
    }
    return false;
}

std::optional<SampleSpan> SpanWithX(const PlotFunction& function) {
    const int count = std::min(function.XValues.Count(), function.YValues.Count());
    int first = 1;
    while (first <= count && !std::isfinite(function.XValues(first)))
        ++first;
    if (first > count) return std::nullopt;
    int last = count;
    while (!std::isfinite(function.XValues(last)))
        --last;
    return SampleSpan{first, last};
}

FunctionKind PlotterState::Kind() const {
    if (Parametric)
        return PolarCoordinates ? FunctionKind::ParametricPolar : FunctionKind::Parametric;
    return PolarCoordinates ? FunctionKind::Polar : FunctionKind::Cartesian;
}

}  // namespace quorvane::plotter

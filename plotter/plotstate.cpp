#include "plotter/plotstate.h"

#include <algorithm>

namespace quorvane::plotter {

void PlotFunction::Resize(int count) {
    const auto size = static_cast<std::size_t>(count < 0 ? 0 : count);
    XValues.assign(size, 0.0);
    YValues.assign(size, 0.0);
}

bool HasGaps(const PlotFunction& function) {
    const int count = function.PointCount();
    for (int i = 0; i < count; ++i) {
        if (!SampleDefined(function.XValues[i], function.YValues[i])) return true;
    }
    return false;
}

std::optional<SampleSpan> SpanWithX(const PlotFunction& function) {
    const int count = function.PointCount();
    int first = 0;
    while (first < count && !std::isfinite(function.XValues[first]))
        ++first;
    if (first == count) return std::nullopt;
    int last = count - 1;
    while (!std::isfinite(function.XValues[last]))
        --last;
    return SampleSpan{first, last};
}

FunctionKind PlotterState::Kind() const {
    if (Parametric)
        return PolarCoordinates ? FunctionKind::ParametricPolar : FunctionKind::Parametric;
    return PolarCoordinates ? FunctionKind::Polar : FunctionKind::Cartesian;
}

}  // namespace quorvane::plotter

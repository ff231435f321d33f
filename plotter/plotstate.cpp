#include "plotter/plotstate.h"

namespace quorvane::plotter {

void PlotFunction::Redim(int count) {
    PointCount = static_cast<std::int16_t>(count);
    XValues.Redim(count);
    YValues.Redim(count);
}

FunctionKind PlotterState::Kind() const {
    if (Parametric)
        return PolarCoordinates ? FunctionKind::ParametricPolar : FunctionKind::Parametric;
    return PolarCoordinates ? FunctionKind::Polar : FunctionKind::Cartesian;
}

}  // namespace quorvane::plotter

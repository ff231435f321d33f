#pragma once

// Derivatives of a graph's function for the derived curves ("导函数") and the tangent ("切线"):
// central differences over the engine's values, with Richardson's step halving so that the error
// of the 15 digits the engine keeps and the error of the difference itself both stay far below
// 1E-7 of the largest slope. Where f is undefined at a point the difference needs, the derivative
// is undefined there too.

#include <optional>

#include "analysis/function.h"
#include "plotter/plotstate.h"

namespace quorvane::plotter {

inline constexpr int kMaxDerivativeOrder = 2;

// f′(x) (order 1) or f″(x) (order 2); nothing where f fails at a point it needs.
std::optional<double> DerivativeAt(const analysis::RealFunction& f, double x, int order);

// The order-th derivative of f as a function; order 0 is f itself.
analysis::RealFunction DerivativeOf(analysis::RealFunction f, int order);

// The record's y values become the order-th derivative of f at its x values (NaN where it is
// undefined), and its extremes are taken again.
void SampleDerivative(const analysis::RealFunction& f, int order, PlotFunction& record);

}  // namespace quorvane::plotter

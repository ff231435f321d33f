#pragma once

// Derivatives of a graph's function for the derived curves ("导函数") and the tangent ("切线"):
// central differences over the engine's values, with Richardson's step halving so that the error
// of the 15 digits the engine keeps and the error of the difference itself both stay far below
// 1E-7 of the largest slope. Where f is undefined at a point the difference needs, the derivative
// is undefined there too.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/function.h"
#include "engine/evaluator.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

inline constexpr int kMaxDerivativeOrder = 2;

// f′(x) (order 1) or f″(x) (order 2); nothing where f fails at a point it needs.
std::optional<double> DerivativeAt(const analysis::RealFunction& f, double x, int order);

// The order-th derivative of f as a function; order 0 is f itself.
analysis::RealFunction DerivativeOf(analysis::RealFunction f, int order);

// The record's y values become the order-th derivative of f at its x values (NaN where it is
// undefined), and its extremes are taken again.
void SampleDerivative(const analysis::RealFunction& f, int order, PlotFunction& record);

// The order-th derivative by A of a function's text, in the engine's syntax, from the algebra
// module; nullopt when the text does not convert. Null where there is no module.
using DerivativeText = std::function<std::optional<std::u16string>(std::u16string_view text,
                                                                   AngleUnit unit, int order)>;

struct Curve;

// The derived curve of `parent` ("导函数"): f′ (or f″ of a curve already derived), dashed in the
// parent's colour. Where `exact` gives the derivative's text and it is defined somewhere on the
// window, an ordinary curve of that text; else the parent's samples' central differences.
Curve DerivedCurve(const Curve& parent, const DerivativeText& exact, Evaluator& evaluator,
                   const AngleQuestion& angleUnit, const UserWindow& visible);

// The point at x0 of the graph `curve` draws (its function, or the derivative of it a derived
// curve draws) and the graph's slope there, for "切线". Each is exact where `exact` gives the
// derivative's text and that is defined at x0, else a central difference; nothing where the
// graph or its slope is undefined.
struct TangentPoint {
    double y = 0.0;
    double slope = 0.0;
};
std::optional<TangentPoint> TangentAt(const Curve& curve, double x0, const DerivativeText& exact,
                                      const AngleQuestion& angleUnit);

}  // namespace quorvane::plotter

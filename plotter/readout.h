#pragma once

#include <optional>
#include <string>

#include "engine/evaluator.h"

namespace quorvane::plotter {

// What the two readouts of a plot window show for a pointer position. An empty second text
// means the label keeps what it shows (polar readouts on an axis have no angle).
struct PointerReadout {
    std::u16string first;
    std::optional<std::u16string> second;
};

// X and Y are the pointer in surface units (the surface's y grows downwards), in single
// precision as the pointer events deliver them. Cartesian: "X=", "Y=" in single precision.
// Polar: "p=" and the angle of one turn in the unit: radians as they are, degrees with "°",
// gradians with "梯度".
PointerReadout ReadPointer(float X, float Y, bool polar, AngleUnit unit);

// A point of the curve (the trace's marker) in user coordinates, to the engine's 15 digits:
// "X=", "Y=", or p and θ as above; kUndefinedValue for a coordinate where the function is
// undefined (NaN).
PointerReadout ReadPoint(double x, double y, bool polar, AngleUnit unit);

}  // namespace quorvane::plotter

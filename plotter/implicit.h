#pragma once

// Implicit curves F(A,B)=0, B the vertical coordinate: F is evaluated on a grid over the visible
// window (each row's B put into the text, the row then run through the compiled form of A), the
// contour found by marching squares, and the cells where F changes sign, with their neighbours,
// divided again so that a small closed curve (a circle of six pixels) stays closed. The segments
// are joined into lines, the samples of a record with a gap between two lines, so the one
// drawing routine draws them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

inline constexpr std::u16string_view kImplicitNowhere = u"在可见范围内找不到满足方程的点！";
inline constexpr int kImplicitCellPixels = 6;  // the coarse grid
inline constexpr int kImplicitRefinement = 4;  // each cell near the curve divided 4 × 4

// "left=right" as the text of left − right; a text without "=" is F itself.
std::u16string ImplicitDifference(std::u16string_view equation);

// The text with every upper-case "B" replaced by "(" + the number text of b + ")".
std::u16string WithB(std::u16string_view text, double b);

// The contour of F = 0 over `window` drawn on `pixels`; nothing when F changes sign nowhere
// there. The record's FunExpr is the equation as typed.
std::optional<PlotFunction> TraceImplicit(std::u16string_view equation, const UserWindow& window,
                                          Extent pixels, const AngleQuestion& angleUnit);

}  // namespace quorvane::plotter

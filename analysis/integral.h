#pragma once

#include <optional>

#include "analysis/function.h"
#include "analysis/problems.h"

namespace quorvane::analysis {

struct Integral {
    double value = 0.0;
    double error = 0.0;              // estimated absolute error
    std::optional<Problem> problem;  // Discontinuity, IntegralFailed or Stopped: no value
    double where = 0.0;              // with a problem: near which x
};

// The definite integral of f from a to b (a > b gives the negative) by adaptive 7–15 point
// Gauss–Kronrod quadrature, bisecting the piece with the largest error estimate until the total
// is within the relative tolerance. A pole or a jump keeps its piece from converging however
// small it gets: that is reported as a discontinuity near the piece, not integrated over.
Integral Integrate(const RealFunction& f, double a, double b, const Progress& progress = {},
                   double relativeTolerance = 1e-13);

}  // namespace quorvane::analysis

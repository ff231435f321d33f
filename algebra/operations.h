#pragma once

// The 代数 window's operations on one expression. Each throws AlgebraFailure with a Chinese
// message, never GiNaC's text, and refuses by size before it starts a computation that would
// not end (expanding (x+1)^10000).

#include <functional>

#include <ginac/ginac.h>

namespace quorvane::algebra {

// The bounds, checked before GiNaC starts.
inline constexpr double kMostExpandedTerms = 20000;
// A sum to a higher power has coefficients of thousands of digits once expanded.
inline constexpr long kHighestExpandedPower = 1000;
inline constexpr int kHighestFactorDegree = 60;
inline constexpr int kHighestDerivative = 100;
inline constexpr int kHighestSeriesOrder = 50;
inline constexpr int kMostDigits = 50;

// 化简: common factors cancelled (a rational function in lowest terms), sin²+cos² = 1, numbers
// in their school forms.
GiNaC::ex Simplify(const GiNaC::ex& value);
// 展开.
GiNaC::ex Expand(const GiNaC::ex& value);
// 因式分解 over the rationals: x^4-1 is (x-1)(x+1)(x^2+1).
GiNaC::ex Factor(const GiNaC::ex& value);
// 求导: the `order`-th derivative by `variable`.
GiNaC::ex Derivative(const GiNaC::ex& value, const GiNaC::symbol& variable, int order);
// 泰勒展开: the Taylor polynomial of order `order`, its last term (variable-at)^order.
GiNaC::ex Series(const GiNaC::ex& value, const GiNaC::symbol& variable, const GiNaC::ex& at,
                 int order);
// 代入: `variable` replaced by `replacement`, simplified.
GiNaC::ex Substitute(const GiNaC::ex& value, const GiNaC::symbol& variable,
                     const GiNaC::ex& replacement);
// 求值, exactly: a constant's school form (denominators without roots).
GiNaC::ex Exact(const GiNaC::ex& value);

// The number of terms `value` would have expanded, estimated from its shape without expanding.
double ExpandedTermsBound(const GiNaC::ex& value);

// Runs `compute`, turning what GiNaC throws into an AlgebraFailure.
GiNaC::ex Guarded(const std::function<GiNaC::ex()>& compute);

}  // namespace quorvane::algebra

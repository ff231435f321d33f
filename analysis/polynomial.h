#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "analysis/problems.h"

namespace quorvane::analysis {

inline constexpr int kMaxDegree = 10;

struct PolynomialRoot {
    std::complex<double> value;
    int multiplicity = 1;
};

struct PolynomialRoots {
    std::vector<PolynomialRoot> roots;  // real ones first, ascending; then complex by real part
    std::optional<Problem> problem;     // DegreeOutOfRange, LeadingZero or Overflow
};

// Every root of c[0] x^n + c[1] x^(n-1) + ... + c[n], n = 1..10: closed forms for n <= 2, else
// the Aberth–Ehrlich iteration from points on a circle around the roots, then Newton's method on
// the polynomial (on its (m-1)-th derivative for a root of multiplicity m). Roots that agree to
// the digits shown are one root with a multiplicity, real when its imaginary part is within the
// scatter of the roots it was made of.
PolynomialRoots SolvePolynomial(const std::vector<double>& coefficients);

// Real roots first, ascending; then complex ones by real part, the upper of a pair first.
void SortRoots(std::vector<PolynomialRoot>& roots);

// The value of the polynomial at z (Horner).
std::complex<double> EvaluatePolynomial(const std::vector<double>& coefficients,
                                        std::complex<double> z);

}  // namespace quorvane::analysis

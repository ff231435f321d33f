#pragma once

#include <gmpxx.h>

#include <vector>

#include "analysis/polynomial.h"

namespace quorvane::analysis {

// Every root of the polynomial with rational coefficients c[0] x^n + ... + c[n] (n = 1..10):
// its square-free factorisation over the rationals gives each root's multiplicity exactly, every
// rational root is found exactly (and shown as the double nearest it), and the factors left are
// solved by SolvePolynomial.
PolynomialRoots SolveRationalPolynomial(const std::vector<mpq_class>& coefficients);

}  // namespace quorvane::analysis

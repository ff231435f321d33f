#pragma once

// Numerical analysis of functions of one variable, Qt-free: every root of an equation on an
// interval, extrema, intersections of two curves, definite integrals with an error estimate,
// every root of a polynomial, and linear systems (exact rationals where the inputs are exact).
// The solver window, the plotter and the command line all use it. A function to analyse is any
// callable from x to an optional value (no value: the sample failed and is skipped);
// ExpressionFunction makes one from an expression in "A" through the engine.

#include "analysis/expressionfunction.h"
#include "analysis/integral.h"
#include "analysis/linear.h"
#include "analysis/polynomial.h"
#include "analysis/problems.h"
#include "analysis/resultlines.h"
#include "analysis/scan.h"
#include "analysis/solving.h"

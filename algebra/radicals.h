#pragma once

// School forms of exact numbers that GiNaC leaves as they come: √8 is 2√2, √(1/3) is √3/3,
// ∛(-8) is -2, arcsin(1/2) is π/6, |1+i| is √2, 1/(1+√2) is √2-1.

#include <ginac/ginac.h>

namespace quorvane::algebra {

// `value` with every root of a rational number in the form a·ᵠ√c/d, c free of q-th powers, and
// odd roots of negative numbers real (∛(-8) = -2), √ of a negative number i√.
GiNaC::ex NormalRadicals(const GiNaC::ex& value);

// base^exponent with a root of a rational number in that form; its parts as they are.
GiNaC::ex NormalPower(const GiNaC::ex& base, const GiNaC::ex& exponent);

// |u|: the value itself for a constant known to be non-negative, √(re²+im²) for a complex
// constant, abs(u) otherwise.
GiNaC::ex ExactAbs(const GiNaC::ex& u);

// The inverse functions at the values of the school table (0, 1/2, √2/2, √3/2, 1; √3/3, √3 for
// the tangent) as rational multiples of π; GiNaC's functions elsewhere.
GiNaC::ex ExactArcSin(const GiNaC::ex& u);
GiNaC::ex ExactArcCos(const GiNaC::ex& u);
GiNaC::ex ExactArcTan(const GiNaC::ex& u);

// A constant without a root in a denominator where one quadratic surd is there: 1/(a+b√c) times
// its conjugate. Other values are returned as they are.
GiNaC::ex RationalDenominator(const GiNaC::ex& value);

// Whether `value` is built of numbers and their roots alone, in a few terms.
bool IsAlgebraicNumber(const GiNaC::ex& value);

// Whether `value` holds one of the notation's variables.
bool HasVariables(const GiNaC::ex& value);

}  // namespace quorvane::algebra

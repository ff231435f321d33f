#pragma once

// The 复数 tab's operations on constant complex numbers, exactly where the school forms reach.

#include <string_view>
#include <vector>

#include <ginac/ginac.h>

namespace quorvane::algebra {

enum class AngleIn { Radians, Degrees };

// A complex constant read from the notation, or from polar form "r∠θ" (θ in radians, or in
// degrees with `angles` Degrees or a "°"). Throws AlgebraFailure for variables.
GiNaC::ex ParseComplex(std::u16string_view text, AngleIn angles = AngleIn::Radians);

// a + bi in its school form.
GiNaC::ex Rectangular(const GiNaC::ex& z);
// |z|.
GiNaC::ex Modulus(const GiNaC::ex& z);
// arg z in (-π, π], or in degrees; 0 has no argument (AlgebraFailure).
GiNaC::ex Argument(const GiNaC::ex& z, AngleIn angles);
GiNaC::ex Conjugate(const GiNaC::ex& z);
// z^n for an integer n, |n| at most 1000.
GiNaC::ex IntegerPower(const GiNaC::ex& z, long n);
// The n roots of z (n from 1 to 100), from the principal one counterclockwise.
std::vector<GiNaC::ex> Roots(const GiNaC::ex& z, long n);

// "r∠θ" for z, θ as Argument gives it.
std::u16string PolarText(const GiNaC::ex& z, AngleIn angles);

}  // namespace quorvane::algebra

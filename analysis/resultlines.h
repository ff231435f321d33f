#pragma once

#include <string>

#include "analysis/integral.h"
#include "analysis/linear.h"
#include "analysis/polynomial.h"
#include "analysis/scan.h"

namespace quorvane::analysis {

// The lines the solver window lists and the command line prints, one per result; `index` counts
// from 1. Values have the engine's 15 digits, residuals three.

// "x1 = 1.4142135623731    f = -4.44E-16", with "（重根）" for a touching root.
std::u16string RootLine(int index, const Root& root);
// "在 [-1, 1] 上恒为 0" for a stretch where f is zero throughout, "任意 A 都是解" for the whole
// interval.
std::u16string ZeroRunLine(const ZeroRun& run);
// "x1 = 1（2重根）", "x3 = -0.5 + 0.866025403784439i".
std::u16string PolynomialRootLine(int index, const PolynomialRoot& root);
// "x1 = 1/3 ≈ 0.333333333333333", "x2 = -2", "x3 = 0.5".
std::u16string UnknownLine(int index, const Unknown& unknown);

// The points of interest on a graph: "零点 x=1.4142135623731", "极大值 (1.5707963267949, 1)",
// "交点 (-1, 1)", "∫=2（误差 2.2E-14）".
std::u16string ZeroLine(const Root& root);
std::u16string ExtremumLine(const Extremum& extremum);
std::u16string IntersectionLine(const Intersection& point);
std::u16string IntegralLine(const Integral& integral);

// The value a result line shows, for the clipboard: what follows " = " up to the residual, the
// multiplicity or the decimal of a fraction ("x1 = 1/3 ≈ 0.333333333333333" gives "1/3").
std::u16string LineValue(std::u16string_view line);

// A complex number as "a + bi" / "a - bi" / "bi" / "a".
std::u16string ComplexText(std::complex<double> value);

}  // namespace quorvane::analysis

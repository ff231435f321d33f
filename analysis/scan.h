#pragma once

#include <vector>

#include "analysis/function.h"

namespace quorvane::analysis {

// Samples of the scanning grid: the interval cut into this many equal steps.
inline constexpr int kDefaultIntervals = 2000;

struct Root {
    double x = 0.0;
    double residual = 0.0;  // f(x)
    bool touching = false;  // f keeps its sign on both sides (a double root such as (A-1)^2)
};

// What one scan of the grid saw, shared by the three scans below.
struct ScanCounts {
    int samples = 0;  // grid samples taken
    int failed = 0;   // of them, samples that had no value (skipped)
    bool stopped = false;
    bool AllFailed() const { return samples > 0 && failed == samples; }
};

// A stretch [lo, hi] on which f is zero throughout (A-A, sin(A)^2+cos(A)^2-1).
struct ZeroRun {
    double lo = 0.0, hi = 0.0;
    bool whole = false;  // the whole interval scanned
};

struct RootScan : ScanCounts {
    std::vector<Root> roots;        // ascending, none inside a zero run
    std::vector<ZeroRun> zeroRuns;  // ascending
    bool dense = false;  // the refinement reached its bound: roots may be missing where f winds
};

// Every real root of f on [lo, hi]. The grid is refined where its samples do not show f's shape
// (a dip towards zero that is not convex, a sign change amid samples that are not monotonic),
// within a bound on work. Each sign change between neighbouring samples is then refined by
// Brent's bracketing method to the last representable digit, each local minimum of |f| that
// touches zero by a minimisation; a candidate beside which |f| does not shrink (a pole, a jump)
// is not a root. A cell with one end where f has no value is searched up to where it has one;
// a sample without a value whose two sides agree is taken at that limit. Where every sample of
// a run is zero to the engine's digits, the run is one ZeroRun, not a root per sample.
// Requires lo < hi and intervals >= 2.
RootScan FindRoots(const RealFunction& f, double lo, double hi, const Progress& progress = {},
                   int intervals = kDefaultIntervals);

struct Extremum {
    double x = 0.0;
    double y = 0.0;
    bool maximum = false;
};

struct ExtremumScan : ScanCounts {
    std::vector<Extremum> extrema;  // ascending in x
};

// Every local maximum and minimum of f strictly inside [lo, hi], refined by Brent's minimisation
// and then by the sign of the central difference; peaks next to a pole are not extrema.
ExtremumScan FindExtrema(const RealFunction& f, double lo, double hi, const Progress& progress = {},
                         int intervals = kDefaultIntervals);

struct Intersection {
    double x = 0.0;
    double y = 0.0;  // f(x)
};

struct IntersectionScan : ScanCounts {
    std::vector<Intersection> points;
    std::vector<ZeroRun> zeroRuns;  // where f and g are equal throughout
    bool dense = false;
};

// Where f and g meet on [lo, hi]: the roots of f - g.
IntersectionScan FindIntersections(const RealFunction& f, const RealFunction& g, double lo,
                                   double hi, const Progress& progress = {},
                                   int intervals = kDefaultIntervals);

// Brent's bracketing root finder on [a, b] where fa and fb have opposite signs (or one is 0).
// No value when f fails inside the bracket.
std::optional<double> RefineRoot(const RealFunction& f, double a, double b, double fa, double fb);

}  // namespace quorvane::analysis

#include "analysis/scan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/numbertext.h"

namespace quorvane::analysis {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

struct Grid {
    std::vector<double> x;
    std::vector<std::optional<double>> y;
};

// Samples the grid, reporting progress over the first `share` hundredths.
Grid Sample(const RealFunction& f, double lo, double hi, int intervals, const Progress& progress,
            int share, ScanCounts& counts) {
    Grid grid;
    const int n = std::max(intervals, 2);
    grid.x.resize(static_cast<std::size_t>(n) + 1);
    grid.y.resize(grid.x.size());
    // A width beyond the doubles (-1E308 to 1E308) is stepped in halves.
    const bool halves = !std::isfinite(hi - lo);
    const double step = halves ? (0.5 * hi - 0.5 * lo) / n : (hi - lo) / n;
    const int every = std::max(1, n / 100);
    for (int i = 0; i <= n; ++i) {
        if (progress && i % every == 0 && !progress(share * i / n)) {
            counts.stopped = true;
            grid.x.resize(static_cast<std::size_t>(i));
            grid.y.resize(grid.x.size());
            break;
        }
        // Computed from the index so the last sample is hi exactly, with no drift.
        const double x = i == n ? hi : halves ? 2.0 * (0.5 * lo + step * i) : lo + step * i;
        grid.x[static_cast<std::size_t>(i)] = x;
        std::optional<double> y = f(x);
        if (y && !std::isfinite(*y)) y.reset();
        grid.y[static_cast<std::size_t>(i)] = y;
        ++counts.samples;
        if (!y) ++counts.failed;
    }
    return grid;
}

std::optional<double> Value(const RealFunction& f, double x) {
    std::optional<double> y = f(x);
    if (y && !std::isfinite(*y)) return std::nullopt;
    return y;
}

// Brent's minimisation of f on [a, b] (Numerical Recipes' "brent"), to the relative tolerance
// given; the point and its value, or nothing when f fails on the way.
std::optional<std::pair<double, double>> Minimise(const RealFunction& f, double a, double b,
                                                  double tolerance) {
    constexpr double kGolden = 0.3819660112501051;
    double x = a + kGolden * (b - a);
    std::optional<double> start = Value(f, x);
    if (!start) return std::nullopt;
    double w = x, v = x, fx = *start, fw = fx, fv = fx;
    double d = 0.0, e = 0.0;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double middle = 0.5 * (a + b);
        const double tol1 = tolerance * std::fabs(x) + 1e-300;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(x - middle) <= tol2 - 0.5 * (b - a)) break;
        bool golden = true;
        if (std::fabs(e) > tol1) {
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            const double previous = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * previous) && p > q * (a - x) &&
                p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = middle >= x ? tol1 : -tol1;
                golden = false;
            }
        }
        if (golden) {
            e = x >= middle ? a - x : b - x;
            d = kGolden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d >= 0 ? tol1 : -tol1);
        const std::optional<double> value = Value(f, u);
        if (!value) return std::nullopt;
        const double fu = *value;
        if (fu <= fx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return std::pair{x, fx};
}

bool Opposite(double a, double b) {
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

void SortAndMerge(std::vector<Root>& roots) {
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.x < b.x; });
    // The same root found from two brackets (a zero on the grid, a touching minimum next to a
    // sign change) is listed once.
    std::vector<Root> merged;
    for (const Root& root : roots) {
        if (!merged.empty() &&
            std::fabs(root.x - merged.back().x) <= 8 * kEps * std::max(1.0, std::fabs(root.x))) {
            if (std::fabs(root.residual) < std::fabs(merged.back().residual)) merged.back() = root;
            continue;
        }
        merged.push_back(root);
    }
    roots = std::move(merged);
}

// Brent's zeroin: the root and f's value there, which the caller reports without evaluating
// it again.
std::optional<std::pair<double, double>> Bracketed(const RealFunction& f, double a, double b,
                                                   double fa, double fb) {
    if (fa == 0.0) return std::pair{a, fa};
    if (fb == 0.0) return std::pair{b, fb};
    // Brent's zeroin: inverse quadratic interpolation and secant steps, falling back to
    // bisection, never leaving the bracket.
    double c = a, fc = fa, d = b - a, e = d;
    for (int iteration = 0; iteration < 300; ++iteration) {
        if (Opposite(fb, fc) == false) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2.0 * kEps * std::fabs(b) + 1e-300;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0.0) return std::pair{b, fb};
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            if (2.0 * p < std::min(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        const std::optional<double> value = Value(f, b);
        if (!value) return std::nullopt;
        fb = *value;
    }
    return std::pair{b, fb};
}

}  // namespace

std::optional<double> RefineRoot(const RealFunction& f, double a, double b, double fa, double fb) {
    if (const auto root = Bracketed(f, a, b, fa, fb)) return root->first;
    return std::nullopt;
}

RootScan FindRoots(const RealFunction& f, double lo, double hi, const Progress& progress,
                   int intervals) {
    RootScan scan;
    const Grid grid = Sample(f, lo, hi, intervals, progress, 50, scan);
    const std::size_t n = grid.x.size();
    std::vector<Root> roots;
    for (std::size_t i = 0; i < n; ++i) {
        if (progress && i % std::max<std::size_t>(1, n / 50) == 0 &&
            !progress(50 + static_cast<int>(50 * i / n))) {
            scan.stopped = true;
            break;
        }
        const std::optional<double>& yi = grid.y[i];
        if (!yi) continue;
        if (*yi == 0.0) {
            const bool touching = i > 0 && i + 1 < n && grid.y[i - 1] && grid.y[i + 1] &&
                                  *grid.y[i - 1] * *grid.y[i + 1] > 0.0;
            roots.push_back({grid.x[i], 0.0, touching});
            continue;
        }
        if (i + 1 < n && grid.y[i + 1] && Opposite(*yi, *grid.y[i + 1])) {
            const double fa = *yi, fb = *grid.y[i + 1];
            const auto root = Bracketed(f, grid.x[i], grid.x[i + 1], fa, fb);
            if (!root) continue;
            const auto [x, residual] = *root;
            // Across a pole or a jump |f| grows towards the crossing instead of shrinking.
            if (residual != 0.0 && std::fabs(residual) >= std::min(std::fabs(fa), std::fabs(fb)))
                continue;
            roots.push_back({x, residual, false});
            continue;
        }
        // A touching root: |f| has a local minimum with the same sign on both sides.
        if (i == 0 || i + 1 >= n || !grid.y[i - 1] || !grid.y[i + 1]) continue;
        const double left = *grid.y[i - 1], right = *grid.y[i + 1];
        if (Opposite(left, *yi) || Opposite(*yi, right) || left == 0.0 || right == 0.0) continue;
        const double a = std::fabs(left), m = std::fabs(*yi), b = std::fabs(right);
        if (!(m < a && m <= b)) continue;
        const double sign = *yi > 0 ? 1.0 : -1.0;
        const auto least = Minimise(
            [&](double x) -> std::optional<double> {
                const std::optional<double> y = Value(f, x);
                if (!y) return std::nullopt;
                return sign * *y;
            },
            grid.x[i - 1], grid.x[i + 1], 2 * kEps);
        if (!least) continue;
        if (least->second < 0.0) {
            // Two close roots between the samples: the minimum splits them into two brackets.
            const double mx = least->first, my = sign * least->second;
            for (const auto& [a0, b0, fa0, fb0] : {std::tuple{grid.x[i - 1], mx, left, my},
                                                   std::tuple{mx, grid.x[i + 1], my, right}}) {
                if (const auto root = Bracketed(f, a0, b0, fa0, fb0))
                    roots.push_back({root->first, root->second, false});
            }
            continue;
        }
        // Touches zero: the least value is zero to the digits of the values around it.
        if (least->second <= 1e-12 * std::max(a, b)) {
            roots.push_back({least->first, sign * least->second, true});
        }
    }
    SortAndMerge(roots);
    scan.roots = std::move(roots);
    if (progress && !scan.stopped) progress(100);
    return scan;
}

namespace {

// The turning point in [a, b] around a value fm above both ends' for a maximum and below
// for a minimum; nothing for a peak next to a pole or where f fails on the way.
std::optional<Extremum> Turning(const RealFunction& f, double a, double b, double fa, double fm,
                                double fb, bool maximum) {
    const double sign = maximum ? -1.0 : 1.0;
    const RealFunction signed_ = [&](double x) -> std::optional<double> {
        const std::optional<double> y = Value(f, x);
        if (!y) return std::nullopt;
        return sign * *y;
    };
    const auto least = Minimise(signed_, a, b, std::sqrt(kEps));
    if (!least) return std::nullopt;
    // A smooth peak rises above its middle sample by less than the drop to its ends; a peak
    // next to a pole rises without bound.
    const double rise = sign * fm - least->second;
    const double drop = std::max(sign * fa, sign * fb) - sign * fm;
    if (!(rise <= 4.0 * drop)) return std::nullopt;
    double x = least->first;
    // Values rounded to 15 digits place the least value only to about half the digits: near
    // it f changes by less than its rounding. The slope changes sign there and keeps the
    // digits: a five-point central difference, at a step wide enough that the rounding of its
    // four values hardly moves its zero and narrow enough that its own error (the fifth
    // derivative times the step's fourth power) does not either.
    const double width = b - a;
    const double h = std::min(0.125 * width, 1e-3 * std::max(1.0, std::fabs(x)));
    const RealFunction slope = [&](double t) -> std::optional<double> {
        const std::optional<double> a1 = Value(f, t + h), b1 = Value(f, t - h);
        if (!a1 || !b1) return std::nullopt;
        const std::optional<double> a2 = Value(f, t + 2 * h), b2 = Value(f, t - 2 * h);
        if (!a2 || !b2) return std::nullopt;
        return 8.0 * (*a1 - *b1) - (*a2 - *b2);
    };
    // The minimisation's error is not known beforehand: the bracket grows until the slope
    // changes sign across it, never past the samples around the turning point.
    for (double w = 1e-9 * std::max(std::fabs(x), width); w <= 0.5 * width; w *= 8.0) {
        const double lo = std::max(a, x - w), hi = std::min(b, x + w);
        const std::optional<double> sa = slope(lo), sb = slope(hi);
        if (!sa || !sb) break;
        if (*sa == 0.0 || *sb == 0.0 || Opposite(*sa, *sb)) {
            const std::optional<double> refined = RefineRoot(slope, lo, hi, *sa, *sb);
            const std::optional<double> fr = refined ? Value(f, *refined) : std::nullopt;
            // Kept only when its value is as extreme, to the rounding of the values around.
            const double scale = std::max({std::fabs(fa), std::fabs(fm), std::fabs(fb)});
            if (fr && sign * *fr <= least->second + 1e-13 * scale) x = *refined;
            break;
        }
    }
    // f is flat there to its rounding: the value at x and the minimisation's least value are
    // equally true, and where the extreme value is a short number (2, 0, -1) one of them
    // usually is exactly it, the other off in its last digit; the shorter text is kept.
    const std::optional<double> y = Value(f, x);
    const double other = sign * least->second;
    if (!y) return Extremum{x, other, maximum};
    return Extremum{x, WrittenLength(*y) < WrittenLength(other) ? *y : other, maximum};
}

}  // namespace

ExtremumScan FindExtrema(const RealFunction& f, double lo, double hi, const Progress& progress,
                         int intervals) {
    ExtremumScan scan;
    const Grid grid = Sample(f, lo, hi, intervals, progress, 80, scan);
    const std::size_t n = grid.x.size();
    const auto add = [&](double a, double b, double fa, double fm, double fb) {
        bool maximum;
        if (fm > fa && fm >= fb) {
            maximum = true;
        } else if (fm < fa && fm <= fb) {
            maximum = false;
        } else {
            return;
        }
        if (const std::optional<Extremum> e = Turning(f, a, b, fa, fm, fb, maximum))
            scan.extrema.push_back(*e);
    };
    // A turning point between the first two samples, nearer the first, leaves the grid's first
    // three samples in order: a value just inside the end shows it.
    const auto edge = [&](std::size_t end, std::size_t next) {
        if (n < 2 || !grid.y[end] || !grid.y[next]) return;
        const double inside = grid.x[end] + (grid.x[next] - grid.x[end]) / 1024;
        const std::optional<double> y = Value(f, inside);
        if (!y) return;
        const double a = std::min(grid.x[end], grid.x[next]),
                     b = std::max(grid.x[end], grid.x[next]);
        const double fa = end < next ? *grid.y[end] : *grid.y[next];
        const double fb = end < next ? *grid.y[next] : *grid.y[end];
        add(a, b, fa, *y, fb);
    };
    if (n > 2) edge(0, 1);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (progress && i % std::max<std::size_t>(1, n / 20) == 0 &&
            !progress(80 + static_cast<int>(20 * i / n))) {
            scan.stopped = true;
            break;
        }
        if (!grid.y[i - 1] || !grid.y[i] || !grid.y[i + 1]) continue;
        add(grid.x[i - 1], grid.x[i + 1], *grid.y[i - 1], *grid.y[i], *grid.y[i + 1]);
    }
    if (n > 2 && !scan.stopped) edge(n - 1, n - 2);
    // The same turning point seen from the end and from the grid is listed once.
    std::sort(scan.extrema.begin(), scan.extrema.end(),
              [](const Extremum& p, const Extremum& q) { return p.x < q.x; });
    scan.extrema.erase(std::unique(scan.extrema.begin(), scan.extrema.end(),
                                   [](const Extremum& p, const Extremum& q) {
                                       return p.maximum == q.maximum &&
                                              std::fabs(p.x - q.x) <=
                                                  1e-9 * std::max(1.0, std::fabs(p.x));
                                   }),
                       scan.extrema.end());
    if (progress && !scan.stopped) progress(100);
    return scan;
}

IntersectionScan FindIntersections(const RealFunction& f, const RealFunction& g, double lo,
                                   double hi, const Progress& progress, int intervals) {
    const RealFunction difference = [&](double x) -> std::optional<double> {
        const std::optional<double> a = Value(f, x);
        if (!a) return std::nullopt;
        const std::optional<double> b = Value(g, x);
        if (!b) return std::nullopt;
        return *a - *b;
    };
    const RootScan roots = FindRoots(difference, lo, hi, progress, intervals);
    IntersectionScan scan;
    static_cast<ScanCounts&>(scan) = roots;
    for (const Root& root : roots.roots) {
        const std::optional<double> y = Value(f, root.x);
        if (y) scan.points.push_back({root.x, *y});
    }
    return scan;
}

}  // namespace quorvane::analysis

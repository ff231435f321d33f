#include "analysis/scan.h"

#include <algorithm>
#include <array>
#include <chrono>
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

namespace {

// A value this small is zero to the digits of the engine's results: rounding leaves such
// residues where an identity holds exactly (sin²+cos²-1).
constexpr double kZeroish = 1e-12;

bool Zeroish(const std::optional<double>& y) {
    return y && std::fabs(*y) <= kZeroish;
}

// The cells of the grid may be halved this many times where the samples do not show the
// function's shape; past it a cell is as fine as the scan goes.
constexpr int kMaxDepth = 20;

// Samples added by the refinement in all, the bound on its work; and the time it may take, for a
// function whose every value is slow to compute (a long text put in for A).
constexpr int kMaxRefinementSamples = 200000;
// A build under ThreadSanitizer or AddressSanitizer runs the same work several times slower: its
// bounds are as long as that work takes there, so its tests find what a normal build finds. The
// fuzz build's are shorter, so one input of a slow expression ends well within the fuzzer's
// second. In percent of the normal bounds.
#if defined(__has_feature)
#define QUORVANE_HAS_FEATURE(x) __has_feature(x)
#else
#define QUORVANE_HAS_FEATURE(x) 0
#endif
#if defined(QUORVANE_FUZZING)
constexpr int kBuildTimePercent = 40;
#elif defined(__SANITIZE_THREAD__) || QUORVANE_HAS_FEATURE(thread_sanitizer) || \
    defined(__SANITIZE_ADDRESS__) || QUORVANE_HAS_FEATURE(address_sanitizer)
constexpr int kBuildTimePercent = 800;
#else
constexpr int kBuildTimePercent = 100;
#endif
#undef QUORVANE_HAS_FEATURE
constexpr std::chrono::milliseconds kMaxRefinementTime{200 * kBuildTimePercent / 100};
// The time the refining of the candidates may take after it; past it the rest of the interval
// is not searched, and the scan says roots may be missing.
constexpr std::chrono::milliseconds kMaxCandidateTime{350 * kBuildTimePercent / 100};

// A second difference quotient over three neighbouring samples of an uneven grid.
double Curvature(const Grid& g, std::size_t i) {
    const double s0 = (*g.y[i] - *g.y[i - 1]) / (g.x[i] - g.x[i - 1]);
    const double s1 = (*g.y[i + 1] - *g.y[i]) / (g.x[i + 1] - g.x[i]);
    return (s1 - s0) / (g.x[i + 1] - g.x[i - 1]);
}

// Whether the samples from..to all have values, at distinct x (an interval a few doubles wide
// has samples that coincide).
bool Defined(const Grid& g, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to; ++k) {
        if (!g.y[k] || (k > from && !(g.x[k] > g.x[k - 1]))) return false;
    }
    return true;
}

// Whether sample i is a dip towards zero (|f| least there, the same sign on both sides) whose
// five samples are not convex towards zero: the function may wind across zero between them.
bool UnresolvedDip(const Grid& g, std::size_t i) {
    if (i < 2 || i + 2 >= g.x.size() || !Defined(g, i - 2, i + 2)) return false;
    const double left = *g.y[i - 1], mid = *g.y[i], right = *g.y[i + 1];
    if (Zeroish(mid) || Opposite(left, mid) || Opposite(mid, right)) return false;
    if (!(std::fabs(mid) <= std::fabs(left) && std::fabs(mid) <= std::fabs(right))) return false;
    // A dip within the rounding of the values around it is no shape at all.
    double top = 0.0;
    for (std::size_t k = i - 2; k <= i + 2; ++k)
        top = std::max(top, std::fabs(*g.y[k]));
    const double depth = std::min(std::fabs(left), std::fabs(right)) - std::fabs(mid);
    if (depth <= 1e-10 * top || depth <= kZeroish) return false;
    const double sign = mid > 0.0 ? 1.0 : -1.0;
    for (std::size_t k = i - 1; k <= i + 1; ++k) {
        if (!(sign * Curvature(g, k) > 0.0)) return true;
    }
    return false;
}

// Whether the sign change between samples i and i + 1 is not one plain crossing: the four
// samples around it are not monotonic, and |f| does not grow towards it from both sides as it
// does at a pole.
bool UnresolvedCrossing(const Grid& g, std::size_t i) {
    if (i < 1 || i + 2 >= g.x.size() || !Defined(g, i - 1, i + 2)) return false;
    const double y0 = *g.y[i - 1], y1 = *g.y[i], y2 = *g.y[i + 1], y3 = *g.y[i + 2];
    if (!Opposite(y1, y2) || Zeroish(y1) || Zeroish(y2)) return false;
    const bool rising = y0 < y1 && y1 < y2 && y2<y3, falling = y0> y1 && y1 > y2 && y2 > y3;
    if (rising || falling) return false;
    const bool poleLike = std::fabs(y1) >= std::fabs(y0) && std::fabs(y2) >= std::fabs(y3);
    return !poleLike;
}

// Whether a sample that is zero, between two that are not, does not show the function passing
// through zero there: five samples not monotonic for a crossing, not convex for a touching.
bool UnresolvedZero(const Grid& g, std::size_t i) {
    if (i < 2 || i + 2 >= g.x.size() || !Defined(g, i - 2, i + 2)) return false;
    const double left = *g.y[i - 1], right = *g.y[i + 1];
    if (!Zeroish(g.y[i]) || Zeroish(left) || Zeroish(right)) return false;
    if (Opposite(left, right)) {
        bool rising = true, falling = true;
        for (std::size_t k = i - 2; k < i + 2; ++k) {
            rising = rising && *g.y[k] < *g.y[k + 1];
            falling = falling && *g.y[k] > *g.y[k + 1];
        }
        return !rising && !falling;
    }
    const double sign = left > 0.0 ? 1.0 : -1.0;
    for (std::size_t k = i - 1; k <= i + 1; ++k) {
        if (!(sign * Curvature(g, k) > 0.0)) return true;
    }
    return false;
}

// How the five samples around i wind: a smooth function sampled finely enough turns (its slope
// changes sign) and bends the other way (its curvature changes sign) at points several samples
// apart, but samples too sparse for it do both within a few. Where |f| rises to one peak and
// falls from it the winding may be a pole's, which no finer cells resolve: it is refined, but
// reaching the finest cells there says nothing about missing roots.
enum class Wind { None, Winding, PoleLike };

Wind Winding(const Grid& g, std::size_t i) {
    if (i < 2 || i + 2 >= g.x.size() || !Defined(g, i - 2, i + 2)) return Wind::None;
    double top = 0.0;
    for (std::size_t k = i - 2; k <= i + 2; ++k)
        top = std::max(top, std::fabs(*g.y[k]));
    if (top <= kZeroish) return Wind::None;
    // Differences within the rounding of the values count as none.
    const double noise = 1e-12 * top;
    const auto signOf = [noise](double d) { return d > noise ? 1 : d < -noise ? -1 : 0; };
    const auto changes = [](const std::array<int, 4>& signs, std::size_t count) {
        int changed = 0, last = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (signs[k] == 0) continue;
            if (last != 0 && signs[k] != last) ++changed;
            last = signs[k];
        }
        return changed;
    };
    std::array<double, 4> slope{};
    std::array<int, 4> slopeSigns{}, curvatureSigns{};
    for (std::size_t k = 0; k < 4; ++k) {
        const double dy = *g.y[i - 1 + k] - *g.y[i - 2 + k];
        slopeSigns[k] = signOf(dy);
        slope[k] = dy / (g.x[i - 1 + k] - g.x[i - 2 + k]);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const double width = g.x[i - 1 + k] - g.x[i - 2 + k] + g.x[i + k] - g.x[i - 1 + k];
        curvatureSigns[k] = signOf((slope[k + 1] - slope[k]) * width);
    }
    const int turns = changes(slopeSigns, 4), bends = changes(curvatureSigns, 3);
    if (turns < 2 && (turns == 0 || bends == 0)) return Wind::None;
    std::size_t k = i - 2;
    while (k < i + 2 && std::fabs(*g.y[k + 1]) >= std::fabs(*g.y[k]))
        ++k;
    while (k < i + 2 && std::fabs(*g.y[k + 1]) <= std::fabs(*g.y[k]))
        ++k;
    return k < i + 2 ? Wind::Winding : Wind::PoleLike;
}

// Whether f at t inside cell c (value `mid`) is far from the cubic through the four samples
// around the cell: samples a whole number of periods apart (and a little) show a smooth curve
// that is not f's, and only a sample between them tells.
bool OffTheCurve(const Grid& g, std::size_t c, double t, double mid) {
    if (c < 1 || c + 2 >= g.x.size() || !Defined(g, c - 1, c + 2)) return false;
    double p = 0.0, top = 0.0;
    for (std::size_t j = c - 1; j <= c + 2; ++j) {
        double basis = 1.0;
        for (std::size_t k = c - 1; k <= c + 2; ++k) {
            if (k != j) basis *= (t - g.x[k]) / (g.x[j] - g.x[k]);
        }
        p += basis * *g.y[j];
        top = std::max(top, std::fabs(*g.y[j]));
    }
    return std::fabs(mid - p) > 0.5 * top + kZeroish;
}

// Every this many cells one point inside is sampled to see whether the grid shows f at all; where
// one does not, every cell is. The point's place in its cell goes round from cell to cell (by the
// golden ratio): a step that is a whole number of periods is often a whole number of half steps
// too, or of any one fraction of a step.
constexpr std::size_t kProbeStride = 32;

double ProbePoint(const Grid& g, std::size_t c) {
    const double turn = 0.6180339887498949 * static_cast<double>(c);
    return g.x[c] + (0.2 + 0.6 * (turn - std::floor(turn))) * (g.x[c + 1] - g.x[c]);
}

// Marks the cells around samples where the samples turn (rise and fall within five samples, the
// only place any shape looked for can be) and a dip or a zero is not resolved or f winds (1), or
// the winding is a pole's or a crossing is not resolved (2, unless already 1). Whether any was.
bool MarkTurns(const Grid& grid, std::vector<char>& split) {
    const std::size_t n = grid.x.size();
    // ups[c], downs[c]: the cells before c where the samples rise, fall.
    std::vector<int> ups(n, 0), downs(n, 0);
    for (std::size_t c = 0; c + 1 < n; ++c) {
        const bool both = grid.y[c] && grid.y[c + 1];
        ups[c + 1] = ups[c] + (both && *grid.y[c + 1] > *grid.y[c]);
        downs[c + 1] = downs[c] + (both && *grid.y[c + 1] < *grid.y[c]);
    }
    const auto mark = [&split](std::size_t from, std::size_t to, char kind) {
        for (std::size_t c = from; c <= to; ++c)
            split[c] = std::max(split[c], kind);
    };
    bool any = false;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const std::size_t from = i < 2 ? 0 : i - 2, to = std::min(i + 2, n - 1);
        if (ups[to] == ups[from] || downs[to] == downs[from]) continue;
        const Wind wind = Winding(grid, i);
        if (UnresolvedDip(grid, i) || UnresolvedZero(grid, i) || wind == Wind::Winding) {
            for (std::size_t c = i - 2; c <= i + 1; ++c)
                split[c] = 1;
            any = true;
        } else if (wind == Wind::PoleLike) {
            mark(i - 2, i + 1, 2);
            any = true;
        }
        if (UnresolvedCrossing(grid, i)) {
            mark(i - 1, i + 1, 2);
            any = true;
        }
    }
    return any;
}

// A cell with one end where f has no value, beside samples that turn: f may wind towards the end
// (sin(1/A) at 0), and the cell is halved towards it. Whether any was marked.
bool MarkUndefinedEnds(const Grid& grid, std::vector<char>& split) {
    const std::size_t n = grid.x.size();
    bool any = false;
    for (std::size_t c = 0; c + 1 < n; ++c) {
        if (grid.y[c].has_value() == grid.y[c + 1].has_value()) continue;
        const bool right = grid.y[c + 1].has_value();
        if (right ? c + 3 >= n : c < 2) continue;
        const std::size_t d = right ? c + 1 : c;
        const std::size_t e = right ? c + 2 : c - 1, g = right ? c + 3 : c - 2;
        if (!grid.y[e] || !grid.y[g]) continue;
        if (Opposite(*grid.y[e] - *grid.y[d], *grid.y[g] - *grid.y[e])) {
            split[c] = 1;
            any = true;
        }
    }
    return any;
}

// The refinement's passes and what they share: the bounds on samples and time, the cells marked
// in a pass, the points sampled inside cells, and whether roots may be missed.
class Refinement {
  public:
    Refinement(const RealFunction& f, double step, const Progress& progress, ScanCounts& counts)
        : f_(f),
          progress_(progress),
          counts_(counts),
          finest_(std::ldexp(step, -kMaxDepth)),
          deadline_(std::chrono::steady_clock::now() + kMaxRefinementTime) {}

    // One pass: marks the cells to halve and halves them. False when the refinement is over.
    bool Pass(Grid& grid) {
        const std::size_t n = grid.x.size();
        if (n < 4) return false;
        split_.assign(n - 1, 0);  // 1: around a dip, 2: around a crossing
        bool any = MarkTurns(grid, split_);
        any = MarkUndefinedEnds(grid, split_) || any;
        middles_.assign(n - 1, std::nullopt);
        probed_.assign(n - 1, 0);
        any = MarkOffTheCurve(grid) || any;
        if (!any) return false;
        const int wanted = Wanted(grid);
        if (wanted == 0) return false;
        if (wanted > budget_) {
            dense_ = true;
            return false;
        }
        budget_ -= wanted;
        if (progress_ && !progress_(50)) {
            counts_.stopped = true;
            return false;
        }
        grid = Finer(grid, wanted);
        if (late_) {
            dense_ = true;
            return false;
        }
        return true;
    }

    // The bound was reached, or a cell still winding at the finest depth was left.
    bool Dense() const { return dense_; }

  private:
    // Checked every few samples: past the deadline no sample more is taken.
    bool OverTime() {
        if (!late_ && ++sinceCheck_ >= 64) {
            sinceCheck_ = 0;
            late_ = std::chrono::steady_clock::now() > deadline_;
        }
        return late_;
    }

    std::optional<double> Counted(double x) {
        std::optional<double> y = Value(f_, x);
        ++counts_.samples;
        if (!y) ++counts_.failed;
        return y;
    }

    // Whether f inside cell c is off the curve its samples show (sampled once, kept as the finer
    // grid's sample where the cell splits).
    bool Off(const Grid& grid, std::size_t c) {
        if (!probed_[c]) {
            const double mid = ProbePoint(grid, c);
            if (split_[c] || !(grid.x[c] < mid && mid < grid.x[c + 1]) || budget_ <= 0 ||
                OverTime())
                return false;
            if (c < 1 || c + 2 >= grid.x.size() || !Defined(grid, c - 1, c + 2)) return false;
            probed_[c] = 1;
            --budget_;
            middles_[c] = Counted(mid);
        }
        return middles_[c] && OffTheCurve(grid, c, ProbePoint(grid, c), *middles_[c]);
    }

    // A cell every kProbeStride is probed; where one is off the curve, every cell is, and those
    // off are marked (2). Whether any was.
    bool MarkOffTheCurve(const Grid& grid) {
        const std::size_t n = grid.x.size();
        bool aliased = false;
        for (std::size_t c = kProbeStride / 2; c + 1 < n && !aliased; c += kProbeStride)
            aliased = Off(grid, c);
        if (!aliased) return false;
        bool any = false;
        for (std::size_t c = 0; c + 1 < n; ++c) {
            if (Off(grid, c)) {
                split_[c] = 2;
                any = true;
            }
        }
        return any;
    }

    // The marked cells that can still be halved; the others are unmarked.
    int Wanted(const Grid& grid) {
        int wanted = 0;
        for (std::size_t c = 0; c + 1 < grid.x.size(); ++c) {
            if (!split_[c]) continue;
            const double mid = grid.x[c] + 0.5 * (grid.x[c + 1] - grid.x[c]);
            if (!(grid.x[c] < mid && mid < grid.x[c + 1])) {
                // Neighbouring doubles: no finer cell exists.
                split_[c] = 0;
                continue;
            }
            if (grid.x[c + 1] - grid.x[c] < 2.0 * finest_) {
                // A pole stays steep however fine the cells; a winding dip does not.
                if (split_[c] == 1) dense_ = true;
                split_[c] = 0;
                continue;
            }
            ++wanted;
        }
        return wanted;
    }

    // The grid with the marked cells halved (at their probe point where one was sampled).
    Grid Finer(const Grid& grid, int wanted) {
        const std::size_t n = grid.x.size();
        Grid finer;
        finer.x.reserve(n + static_cast<std::size_t>(wanted));
        finer.y.reserve(finer.x.capacity());
        for (std::size_t c = 0; c < n; ++c) {
            finer.x.push_back(grid.x[c]);
            finer.y.push_back(grid.y[c]);
            if (c + 1 == n || !split_[c]) continue;
            const double mid = grid.x[c] + 0.5 * (grid.x[c + 1] - grid.x[c]);
            if (!probed_[c] && OverTime()) continue;
            if (probed_[c]) {
                finer.x.push_back(ProbePoint(grid, c));
                finer.y.push_back(middles_[c]);
                continue;
            }
            finer.x.push_back(mid);
            finer.y.push_back(Counted(mid));
        }
        return finer;
    }

    const RealFunction& f_;
    const Progress& progress_;
    ScanCounts& counts_;
    const double finest_;
    const std::chrono::steady_clock::time_point deadline_;
    int budget_ = kMaxRefinementSamples;
    bool dense_ = false;
    int sinceCheck_ = 0;
    bool late_ = false;
    std::vector<char> split_;
    std::vector<std::optional<double>> middles_;
    std::vector<char> probed_;
};

// Halves the cells around samples whose neighbours do not show the function's shape, pass by
// pass, within the bound on work. True when the bound was reached, or a cell still winding at
// the finest depth was left: roots may be missed there.
bool Refine(const RealFunction& f, Grid& grid, double step, const Progress& progress,
            ScanCounts& counts) {
    Refinement refinement(f, step, progress, counts);
    while (refinement.Pass(grid)) {
    }
    return refinement.Dense();
}

// The value of f at x, or where f has no value there but the same limit from both sides (a
// removable singularity such as A/A at 0), that limit.
std::optional<double> Limit(const RealFunction& f, double x) {
    const double near = 1e-9 * std::max(std::fabs(x), 1e-290);
    const std::optional<double> l1 = Value(f, x - near), r1 = Value(f, x + near);
    if (!l1 || !r1) return std::nullopt;
    const std::optional<double> l2 = Value(f, x - 1e3 * near), r2 = Value(f, x + 1e3 * near);
    if (!l2 || !r2) return std::nullopt;
    // Bounded and alike at both distances on both sides: a pole's values grow as x nears it.
    const double size = std::max({std::fabs(*l1), std::fabs(*r1), std::fabs(*l2), std::fabs(*r2)});
    const double tolerance = 1e-6 * size + kZeroish;
    if (std::fabs(*l1 - *r1) > tolerance || std::fabs(*l1 - *l2) > tolerance ||
        std::fabs(*r1 - *r2) > tolerance)
        return std::nullopt;
    return 0.5 * (*l1 + *r1);
}

// Whether a candidate x with residual r, found between a and b, is a root: the residual is
// small beside the bracket's values, or |f| shrinks as the neighbourhood of x does. Beside a
// pole it grows, beside a jump it stays.
bool Confirmed(const RealFunction& f, double x, double r, double a, double b, double fa,
               double fb) {
    if (std::fabs(r) <= kZeroish) return true;
    // The most and the least |f| of the two sides at a distance (-1: no value on either).
    const auto around = [&](double distance) {
        double most = -1.0, least = std::numeric_limits<double>::infinity();
        for (const double at : {x - distance, x + distance}) {
            if (const std::optional<double> y = Value(f, at)) {
                most = std::max(most, std::fabs(*y));
                least = std::min(least, std::fabs(*y));
            }
        }
        return std::pair{most, least};
    };
    const double width = b - a;
    const auto [wide, wideLeast] = around(1e-2 * width);
    const auto [narrow, narrowLeast] = around(1e-5 * width);
    if (wide < 0.0 || narrow < 0.0) return false;
    // Beside a jump one side keeps about the residual's size, however near: not a root, however
    // small the residual beside the bracket's ends.
    if (!(wideLeast >= 10.0 * std::fabs(r))) return false;
    if (std::fabs(r) <= 1e-3 * std::min(std::fabs(fa), std::fabs(fb))) return true;
    return narrow < 0.1 * wide;
}

// From a sample where f has no value towards a neighbour where it has one, the point nearest
// the first where f still has a value (bisection on having one), and that value.
std::pair<double, double> DefinedEdge(const RealFunction& f, double undefined, double defined,
                                      double value) {
    for (int iteration = 0; iteration < 120; ++iteration) {
        const double mid = 0.5 * (undefined + defined);
        if (mid == undefined || mid == defined) break;
        if (const std::optional<double> y = Value(f, mid)) {
            defined = mid;
            value = *y;
        } else {
            undefined = mid;
        }
    }
    return {defined, value};
}

// Where f is zero between two samples, one of them zero: the edge between zero and not,
// found by bisection (on exact zeros where the sample is exactly zero), as the shortest
// number of the last bracket that f is still zero at (0, not 1.9E-27).
double ZeroEdge(const RealFunction& f, double zero, double zeroValue, double other) {
    const bool exact = zeroValue == 0.0;
    const auto isZero = [&](double x) {
        const std::optional<double> y = Value(f, x);
        return exact ? y == 0.0 : Zeroish(y);
    };
    const double width = std::fabs(other - zero);
    for (int iteration = 0; iteration < 1100; ++iteration) {
        const double mid = 0.5 * (zero + other);
        if (mid == zero || mid == other) break;
        (isZero(mid) ? zero : other) = mid;
    }
    const double lo = std::min(zero, other), hi = std::max(zero, other);
    for (double unit = std::pow(10.0, std::ceil(std::log10(width))); unit > hi - lo && unit > 0.0;
         unit /= 10.0) {
        const double candidate = std::round(zero / unit) * unit;
        if (lo <= candidate && candidate <= hi && candidate != other && isZero(candidate))
            return candidate;
    }
    return zero;
}

// The runs of consecutive samples that are all zero to the engine's digits, where f is zero
// on the whole run: most of them exactly zero, or the rest changing sign back and forth as
// rounding does. A smooth function's few tiny values near a root (A^9) are no such run.
std::vector<std::pair<std::size_t, std::size_t>> ZeroRunsOf(const Grid& g) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const std::size_t n = g.x.size();
    for (std::size_t i = 0; i < n;) {
        if (!Zeroish(g.y[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && Zeroish(g.y[j + 1]))
            ++j;
        if (j > i) {
            std::size_t exact = 0, changes = 0;
            double last = 0.0;
            for (std::size_t k = i; k <= j; ++k) {
                const double y = *g.y[k];
                if (y == 0.0) {
                    ++exact;
                    continue;
                }
                if (Opposite(last, y)) ++changes;
                last = y;
            }
            const std::size_t length = j - i + 1;
            if (2 * exact >= length || changes > 2) runs.emplace_back(i, j);
        }
        i = j + 1;
    }
    return runs;
}

// An interval a few doubles wide gives samples at the same x: each x once.
void KeepEachXOnce(Grid& grid) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < grid.x.size(); ++i) {
        if (kept > 0 && grid.x[i] == grid.x[kept - 1]) continue;
        grid.x[kept] = grid.x[i];
        grid.y[kept] = grid.y[i];
        ++kept;
    }
    grid.x.resize(kept);
    grid.y.resize(kept);
}

// A sample without a value between two with one may be a removable singularity (A/A).
void TakeLimits(const RealFunction& f, Grid& grid) {
    for (std::size_t i = 1; i + 1 < grid.x.size(); ++i) {
        if (!grid.y[i] && grid.y[i - 1] && grid.y[i + 1]) grid.y[i] = Limit(f, grid.x[i]);
    }
}

// The stretch where f is zero on the samples first to last, its ends found between the samples
// where a neighbour has a value that is not zero.
ZeroRun RunOf(const RealFunction& f, const Grid& grid, std::size_t first, std::size_t last) {
    const std::size_t n = grid.x.size();
    ZeroRun run{grid.x[first], grid.x[last], false};
    // A run of exact zeros with tiny values of one sign at an end ends where the zeros do; the
    // tiny values are f's beside it. Rounding's residues change sign.
    std::size_t low = first, high = last;
    while (low < last && *grid.y[low] != 0.0)
        ++low;
    while (high > first && *grid.y[high] != 0.0)
        --high;
    double sign = 0.0;
    bool oneSign = true;
    for (std::size_t k = first; k <= last; ++k) {
        const double y = *grid.y[k];
        if (y != 0.0 && Opposite(sign, y)) oneSign = false;
        if (y != 0.0) sign = y;
    }
    run.whole = first == 0 && last + 1 == n;
    if (*grid.y[low] != 0.0 || !oneSign || run.whole) low = first, high = last;
    if (low > first || (first > 0 && grid.y[first - 1]))
        run.lo = ZeroEdge(f, grid.x[low], *grid.y[low], grid.x[low - 1]);
    if (high < last || (last + 1 < n && grid.y[last + 1]))
        run.hi = ZeroEdge(f, grid.x[high], *grid.y[high], grid.x[high + 1]);
    return run;
}

// Where f is zero on a whole run of samples, that stretch once: the runs, and which samples are
// in one.
std::vector<char> FindZeroRuns(const RealFunction& f, const Grid& grid,
                               std::vector<ZeroRun>& runs) {
    std::vector<char> inRun(grid.x.size(), 0);
    for (const auto& [first, last] : ZeroRunsOf(grid)) {
        runs.push_back(RunOf(f, grid, first, last));
        for (std::size_t k = first; k <= last; ++k)
            inRun[k] = 1;
    }
    return inRun;
}

// The roots the grid's cells hold, a cell at a time: where one end has no value, a sample that
// is zero, a sign change, a touching minimum of |f|. Each candidate but an exact zero goes
// through Confirmed, on f with its removable singularities filled.
class RootCandidates {
  public:
    RootCandidates(const RealFunction& f, const Grid& grid)
        : f_(f), grid_(grid), limited_([&f](double x) -> std::optional<double> {
              if (const std::optional<double> y = Value(f, x)) return y;
              return Limit(f, x);
          }) {}

    void Cell(std::size_t i) {
        const std::size_t n = grid_.x.size();
        const std::optional<double>& yi = grid_.y[i];
        if (i + 1 < n && yi.has_value() != grid_.y[i + 1].has_value()) UndefinedEnd(i);
        if (!yi) return;
        if (*yi == 0.0) {
            const bool touching = i > 0 && i + 1 < n && grid_.y[i - 1] && grid_.y[i + 1] &&
                                  *grid_.y[i - 1] * *grid_.y[i + 1] > 0.0;
            roots_.push_back({grid_.x[i], 0.0, touching});
            return;
        }
        if (i + 1 < n && grid_.y[i + 1] && Opposite(*yi, *grid_.y[i + 1])) {
            KeepBracketed(grid_.x[i], grid_.x[i + 1], *yi, *grid_.y[i + 1]);
            return;
        }
        Touching(i);
    }

    std::vector<Root>& Roots() { return roots_; }

  private:
    // The root Brent's method finds in [a, b], if it is confirmed.
    void KeepBracketed(double a, double b, double fa, double fb) {
        if (const auto root = Bracketed(f_, a, b, fa, fb)) {
            if (Confirmed(limited_, root->first, root->second, a, b, fa, fb))
                roots_.push_back({root->first, root->second, false});
        }
    }

    // A cell with one end where f has no value: searched up to where it has one.
    void UndefinedEnd(std::size_t i) {
        const std::optional<double>& yi = grid_.y[i];
        const bool leftDefined = yi.has_value();
        const double defined = leftDefined ? grid_.x[i] : grid_.x[i + 1];
        const double value = leftDefined ? *yi : *grid_.y[i + 1];
        const auto [edge, edgeValue] =
            DefinedEdge(f_, leftDefined ? grid_.x[i + 1] : grid_.x[i], defined, value);
        if (edgeValue == 0.0) {
            roots_.push_back({edge, 0.0, false});
        } else if (Opposite(edgeValue, value)) {
            const double a = std::min(edge, defined), b = std::max(edge, defined);
            const double fa = a == edge ? edgeValue : value, fb = a == edge ? value : edgeValue;
            KeepBracketed(a, b, fa, fb);
        }
    }

    // A touching root: |f| has a local minimum with the same sign on both sides.
    void Touching(std::size_t i) {
        const double yi = *grid_.y[i];
        if (i == 0 || i + 1 >= grid_.x.size() || !grid_.y[i - 1] || !grid_.y[i + 1]) return;
        const double left = *grid_.y[i - 1], right = *grid_.y[i + 1];
        if (Opposite(left, yi) || Opposite(yi, right) || left == 0.0 || right == 0.0) return;
        const double a = std::fabs(left), m = std::fabs(yi), b = std::fabs(right);
        if (!(m < a && m <= b)) return;
        const double sign = yi > 0 ? 1.0 : -1.0;
        const auto least = Minimise(
            [&](double x) -> std::optional<double> {
                const std::optional<double> y = Value(f_, x);
                if (!y) return std::nullopt;
                return sign * *y;
            },
            grid_.x[i - 1], grid_.x[i + 1], 2 * kEps);
        if (!least) return;
        if (least->second < 0.0) {
            // Two close roots between the samples: the minimum splits them into two brackets.
            const double mx = least->first, my = sign * least->second;
            KeepBracketed(grid_.x[i - 1], mx, left, my);
            KeepBracketed(mx, grid_.x[i + 1], my, right);
            return;
        }
        // Touches zero: the least value is zero to the digits of the values around it.
        // The same test as every candidate's: a dip of |f| beside a jump (a value far off on
        // one sample) is no root however small it is beside that value.
        if (least->second <= 1e-12 * std::max(a, b) &&
            Confirmed(limited_, least->first, sign * least->second, grid_.x[i - 1], grid_.x[i + 1],
                      left, right)) {
            roots_.push_back({least->first, sign * least->second, true});
        }
    }

    const RealFunction& f_;
    const Grid& grid_;
    const RealFunction limited_;
    std::vector<Root> roots_;
};

}  // namespace

RootScan FindRoots(const RealFunction& f, double lo, double hi, const Progress& progress,
                   int intervals) {
    RootScan scan;
    Grid grid = Sample(f, lo, hi, intervals, progress, 50, scan);
    if (scan.stopped) {
        if (progress) progress(100);
        return scan;
    }
    KeepEachXOnce(grid);
    TakeLimits(f, grid);
    const double step = (0.5 * hi - 0.5 * lo) / std::max(intervals, 2) * 2.0;
    scan.dense = Refine(f, grid, step, progress, scan);
    const std::size_t n = grid.x.size();
    const std::vector<char> inRun = FindZeroRuns(f, grid, scan.zeroRuns);
    RootCandidates candidates(f, grid);
    const auto deadline = std::chrono::steady_clock::now() + kMaxCandidateTime;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 64 == 63 && std::chrono::steady_clock::now() > deadline) {
            scan.dense = true;
            break;
        }
        if (progress && i % std::max<std::size_t>(1, n / 50) == 0 &&
            !progress(50 + static_cast<int>(50 * i / n))) {
            scan.stopped = true;
            break;
        }
        if (inRun[i] || (i + 1 < n && inRun[i + 1])) continue;
        candidates.Cell(i);
    }
    std::vector<Root>& roots = candidates.Roots();
    SortAndMerge(roots);
    // A root inside a stretch where f is zero is that stretch.
    std::erase_if(roots, [&](const Root& root) {
        return std::any_of(scan.zeroRuns.begin(), scan.zeroRuns.end(), [&](const ZeroRun& run) {
            return run.lo <= root.x && root.x <= run.hi;
        });
    });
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
        std::optional<double> y = Value(f, x);
        if (!y) y = Limit(f, x);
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
    // Towards a smooth turning point f settles as the distance shrinks (by its square, or its
    // first power at a corner); beside a pole it does not: the distance crosses the pole.
    {
        const double x = least->first, y = sign * least->second;
        const auto apart = [&](double distance) -> std::optional<double> {
            double most = 0.0;
            for (const double at : {x - distance, x + distance}) {
                const std::optional<double> v = signed_(at);
                if (!v) return std::nullopt;
                most = std::max(most, std::fabs(sign * *v - y));
            }
            return most;
        };
        const std::optional<double> wide = apart(1e-2 * (b - a)), narrow = apart(1e-3 * (b - a));
        if (!wide || !narrow) return std::nullopt;
        const double scale = std::max({std::fabs(fa), std::fabs(fm), std::fabs(fb)});
        if (*wide > 1e-12 * scale && !(*narrow * 3.0 <= *wide)) return std::nullopt;
    }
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
    Grid grid = Sample(f, lo, hi, intervals, progress, 80, scan);
    // A sample without a value between two with one may be a removable singularity (A/A).
    for (std::size_t i = 1; i + 1 < grid.x.size(); ++i) {
        if (!grid.y[i] && grid.y[i - 1] && grid.y[i + 1]) grid.y[i] = Limit(f, grid.x[i]);
    }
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
    scan.zeroRuns = roots.zeroRuns;
    scan.dense = roots.dense;
    for (const Root& root : roots.roots) {
        const std::optional<double> y = Value(f, root.x);
        if (y) scan.points.push_back({root.x, *y});
    }
    return scan;
}

}  // namespace quorvane::analysis

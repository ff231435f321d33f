#include "analysis/integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <vector>

namespace quorvane::analysis {

namespace {

// Kronrod 15-point nodes (the odd ones are the Gauss 7-point nodes) and weights.
constexpr std::array<double, 8> kNodes{
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.000000000000000000000000000000000};
constexpr std::array<double, 8> kKronrod{
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> kGauss{
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

struct Piece {
    double a, b, value, error;
    bool operator<(const Piece& other) const { return error < other.error; }
};

struct Failed {
    double x;
};

Piece Rule(const RealFunction& f, double a, double b) {
    const double centre = 0.5 * a + 0.5 * b, half = 0.5 * b - 0.5 * a;
    const auto at = [&](double x) {
        const std::optional<double> y = f(x);
        if (!y || !std::isfinite(*y)) throw Failed{x};
        return *y;
    };
    const double fc = at(centre);
    double kronrod = fc * kKronrod[7];
    double gauss = fc * kGauss[3];
    for (std::size_t j = 0; j < 7; ++j) {
        const double dx = half * kNodes[j];
        const double sum = at(centre - dx) + at(centre + dx);
        kronrod += kKronrod[j] * sum;
        if (j % 2 == 1) gauss += kGauss[j / 2] * sum;
    }
    return {a, b, kronrod * half, std::fabs((kronrod - gauss) * half)};
}

}  // namespace

Integral Integrate(const RealFunction& f, double a, double b, const Progress& progress,
                   double relativeTolerance) {
    Integral result;
    if (a == b) return result;
    if (a > b) {
        result = Integrate(f, b, a, progress, relativeTolerance);
        result.value = -result.value;
        return result;
    }
    // A piece narrower than this that has still not converged holds a pole or a jump.
    const double narrowest = 1e-9 * b - 1e-9 * a;
    constexpr int kMaxPieces = 4000;
    try {
        std::priority_queue<Piece> pieces;
        pieces.push(Rule(f, a, b));
        double value = pieces.top().value, error = pieces.top().error;
        for (int count = 1; count < kMaxPieces; ++count) {
            if (error <= std::max(relativeTolerance * std::fabs(value), 1e-300)) break;
            if (progress && count % 50 == 0 && !progress(std::min(99, count * 100 / kMaxPieces))) {
                result.problem = Problem::Stopped;
                return result;
            }
            const Piece worst = pieces.top();
            const double middle = 0.5 * worst.a + 0.5 * worst.b;
            if (worst.b - worst.a < narrowest || middle <= worst.a || middle >= worst.b) {
                result.problem = Problem::Discontinuity;
                result.where = middle;
                return result;
            }
            pieces.pop();
            const Piece left = Rule(f, worst.a, middle), right = Rule(f, middle, worst.b);
            value += left.value + right.value - worst.value;
            error += left.error + right.error - worst.error;
            pieces.push(left);
            pieces.push(right);
            if (!std::isfinite(value)) {
                result.problem = Problem::Discontinuity;
                result.where = middle;
                return result;
            }
        }
        // Sum again from the pieces: the running total collects rounding from every update.
        value = 0.0;
        error = 0.0;
        Piece widest{a, a, 0.0, 0.0};
        while (!pieces.empty()) {
            const Piece& piece = pieces.top();
            value += piece.value;
            error += piece.error;
            if (piece.error > widest.error) widest = piece;
            pieces.pop();
        }
        if (error > std::max(1e3 * relativeTolerance * std::fabs(value), 1e-300)) {
            result.problem = Problem::Discontinuity;
            result.where = 0.5 * (widest.a + widest.b);
            return result;
        }
        result.value = value;
        result.error = error;
    } catch (const Failed& failed) {
        result.problem = Problem::IntegralFailed;
        result.where = failed.x;
    }
    if (progress) progress(100);
    return result;
}

}  // namespace quorvane::analysis

#include "analysis/polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace quorvane::analysis {

namespace {

using Complex = std::complex<double>;
constexpr double kEps = std::numeric_limits<double>::epsilon();

std::vector<double> Derivative(const std::vector<double>& c) {
    std::vector<double> d;
    const std::size_t n = c.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        d.push_back(c[i] * static_cast<double>(n - i));
    return d;
}

// The size of the terms summed at z: the rounding of an evaluation is a few eps of it.
double Scale(const std::vector<double>& c, double radius) {
    double scale = 0.0;
    for (double coefficient : c)
        scale = scale * radius + std::fabs(coefficient);
    return scale;
}

Complex Newton(const std::vector<double>& c, Complex z) {
    if (c.size() < 2) return z;
    const std::vector<double> d = Derivative(c);
    Complex best = z;
    double bestValue = std::abs(EvaluatePolynomial(c, z));
    for (int step = 0; step < 8 && bestValue > 0.0; ++step) {
        const Complex slope = EvaluatePolynomial(d, z);
        if (slope == Complex{}) break;
        z -= EvaluatePolynomial(c, z) / slope;
        const double value = std::abs(EvaluatePolynomial(c, z));
        if (!(value < bestValue)) break;
        best = z;
        bestValue = value;
    }
    return best;
}

// Simultaneous iteration on all roots; each step corrects one root by Newton's step
// deflated by the others.
std::vector<Complex> Aberth(const std::vector<double>& c) {
    const std::size_t n = c.size() - 1;
    const std::vector<double> d = Derivative(c);
    // Start on a circle of the roots' geometric mean radius, turned off the axes so that no
    // two conjugate roots start symmetric.
    const double radius = std::pow(std::fabs(c[n] / c[0]), 1.0 / static_cast<double>(n));
    std::vector<Complex> z(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double angle =
            2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n) + 0.4;
        z[k] = std::polar(radius > 0.0 && std::isfinite(radius) ? radius : 1.0, angle);
    }
    for (int iteration = 0; iteration < 500; ++iteration) {
        bool moved = false;
        for (std::size_t k = 0; k < n; ++k) {
            const Complex value = EvaluatePolynomial(c, z[k]);
            if (value == Complex{}) continue;
            const Complex ratio = value / EvaluatePolynomial(d, z[k]);
            Complex sum{};
            for (std::size_t j = 0; j < n; ++j) {
                if (j != k && z[j] != z[k]) sum += 1.0 / (z[k] - z[j]);
            }
            const Complex correction = ratio / (1.0 - ratio * sum);
            if (!std::isfinite(correction.real()) || !std::isfinite(correction.imag())) continue;
            z[k] -= correction;
            if (std::abs(correction) > 4 * kEps * std::abs(z[k])) moved = true;
        }
        if (!moved) break;
    }
    return z;
}

// Whether `m` roots coincide at z: the polynomial and its first m-1 derivatives vanish there
// to the rounding of their evaluation.
bool VanishesTo(const std::vector<double>& c, Complex z, int m) {
    std::vector<double> p = c;
    for (int j = 0; j < m && p.size() >= 2; ++j) {
        if (std::abs(EvaluatePolynomial(p, z)) > 1e-10 * Scale(p, std::abs(z))) return false;
        p = Derivative(p);
    }
    return true;
}

// Groups nearby roots into multiple ones, from a coarse distance down to a fine one: a group
// whose members are one root (by VanishesTo) becomes that root, polished on the derivative
// where it is simple.
void Group(const std::vector<double>& c, std::vector<Complex> candidates, double distance,
           std::vector<PolynomialRoot>& out) {
    while (!candidates.empty()) {
        std::vector<Complex> group{candidates.back()};
        candidates.pop_back();
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                const bool near = std::any_of(group.begin(), group.end(), [&](Complex g) {
                    return std::abs(g - candidates[i]) <= distance * std::max(1.0, std::abs(g));
                });
                if (near) {
                    group.push_back(candidates[i]);
                    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
                    grew = true;
                    break;
                }
            }
        }
        const int m = static_cast<int>(group.size());
        if (m == 1) {
            out.push_back({Newton(c, group.front()), 1});
            continue;
        }
        Complex mean{};
        for (Complex g : group)
            mean += g;
        mean /= static_cast<double>(m);
        std::vector<double> derivative = c;
        for (int j = 1; j < m; ++j)
            derivative = Derivative(derivative);
        Complex centre = Newton(derivative, mean);
        if (VanishesTo(c, centre, m)) {
            // The members of a multiple root scatter around it by its error; an imaginary part
            // below that scatter is the error's, not the root's.
            double spread = 0.0;
            for (Complex g : group)
                spread = std::max(spread, std::abs(g - mean));
            if (std::fabs(centre.imag()) <= spread) centre = centre.real();
            out.push_back({centre, m});
        } else if (distance > 1e-9) {
            Group(c, group, distance / 16.0, out);
        } else {
            for (Complex g : group)
                out.push_back({Newton(c, g), 1});
        }
    }
}

}  // namespace

Complex EvaluatePolynomial(const std::vector<double>& coefficients, Complex z) {
    Complex value{};
    for (double c : coefficients)
        value = value * z + c;
    return value;
}

PolynomialRoots SolvePolynomial(const std::vector<double>& coefficients) {
    PolynomialRoots result;
    const int degree = static_cast<int>(coefficients.size()) - 1;
    if (degree < 1 || degree > kMaxDegree) {
        result.problem = Problem::DegreeOutOfRange;
        return result;
    }
    if (coefficients.front() == 0.0) {
        result.problem = Problem::LeadingZero;
        return result;
    }
    std::vector<double> c = coefficients;
    // Trailing zeros are an exact root at 0.
    int zeros = 0;
    while (c.size() > 1 && c.back() == 0.0) {
        c.pop_back();
        ++zeros;
    }
    if (zeros > 0) result.roots.push_back({0.0, zeros});
    const std::size_t n = c.size() - 1;
    // Solved for w = x / 2^e, 2^e near the roots' geometric mean size, with the coefficients
    // scaled by powers of two to a largest of about 1: no coefficient or power overflows, and
    // the scaling is exact.
    int e = 0;
    if (n > 0) {
        e = static_cast<int>(std::lround((std::log2(std::fabs(c[n])) - std::log2(std::fabs(c[0]))) /
                                         static_cast<double>(n)));
        int top = std::numeric_limits<int>::min();
        for (std::size_t k = 0; k <= n; ++k) {
            if (c[k] != 0.0) top = std::max(top, std::ilogb(c[k]) + e * static_cast<int>(n - k));
        }
        for (std::size_t k = 0; k <= n; ++k)
            c[k] = std::ldexp(c[k], e * static_cast<int>(n - k) - top);
    }
    const std::size_t unscaled = result.roots.size();
    if (n == 1) {
        result.roots.push_back({-c[1] / c[0], 1});
    } else if (n == 2) {
        const double a = c[0], b = c[1], k = c[2];
        const double discriminant = b * b - 4.0 * a * k;
        if (std::fabs(discriminant) <= 8 * kEps * (b * b + std::fabs(4.0 * a * k))) {
            result.roots.push_back({-b / (2.0 * a), 2});
        } else if (discriminant > 0) {
            // The sum that does not cancel, then the other root from the product.
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            result.roots.push_back({q / a, 1});
            result.roots.push_back({k / q, 1});
        } else {
            const double re = -b / (2.0 * a), im = std::sqrt(-discriminant) / (2.0 * std::fabs(a));
            result.roots.push_back({{re, im}, 1});
            result.roots.push_back({{re, -im}, 1});
        }
    } else if (n > 2) {
        Group(c, Aberth(c), 0.1, result.roots);
    }
    for (std::size_t k = unscaled; k < result.roots.size(); ++k) {
        const std::complex<double> w = result.roots[k].value;
        result.roots[k].value = {std::ldexp(w.real(), e), std::ldexp(w.imag(), e)};
    }
    for (const PolynomialRoot& root : result.roots) {
        if (!std::isfinite(root.value.real()) || !std::isfinite(root.value.imag())) {
            result.roots.clear();
            result.problem = Problem::Overflow;
            return result;
        }
    }
    // Real coefficients: a part within rounding of zero is zero, and the roots off the axis
    // come in conjugate pairs, shown with the same digits.
    for (PolynomialRoot& root : result.roots) {
        const double size = std::abs(root.value);
        if (std::fabs(root.value.imag()) <= 1e3 * kEps * size) root.value = root.value.real();
        if (std::fabs(root.value.real()) <= 1e3 * kEps * size)
            root.value = {0.0, root.value.imag()};
    }
    std::vector<bool> paired(result.roots.size());
    for (std::size_t k = 0; k < result.roots.size(); ++k) {
        PolynomialRoot& upper = result.roots[k];
        if (paired[k] || upper.value.imag() <= 0.0) continue;
        std::size_t best = k;
        for (std::size_t j = 0; j < result.roots.size(); ++j) {
            const PolynomialRoot& lower = result.roots[j];
            if (paired[j] || lower.value.imag() >= 0.0 || lower.multiplicity != upper.multiplicity)
                continue;
            if (best == k || std::abs(lower.value - std::conj(upper.value)) <
                                 std::abs(result.roots[best].value - std::conj(upper.value)))
                best = j;
        }
        if (best == k) continue;
        const Complex mean = 0.5 * (upper.value + std::conj(result.roots[best].value));
        upper.value = mean;
        result.roots[best].value = std::conj(mean);
        paired[k] = paired[best] = true;
    }
    SortRoots(result.roots);
    return result;
}

void SortRoots(std::vector<PolynomialRoot>& roots) {
    std::sort(roots.begin(), roots.end(), [](const PolynomialRoot& x, const PolynomialRoot& y) {
        const bool xr = x.value.imag() == 0.0, yr = y.value.imag() == 0.0;
        if (xr != yr) return xr;
        if (x.value.real() != y.value.real()) return x.value.real() < y.value.real();
        return x.value.imag() > y.value.imag();
    });
}

}  // namespace quorvane::analysis

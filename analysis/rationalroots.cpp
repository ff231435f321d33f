#include "analysis/rationalroots.h"

#include <cmath>
#include <utility>

namespace quorvane::analysis {

namespace {

// Coefficients lowest power first, no zero leading coefficient; the zero polynomial is empty.
using Poly = std::vector<mpq_class>;

void Trim(Poly& p) {
    while (!p.empty() && sgn(p.back()) == 0)
        p.pop_back();
}

int Degree(const Poly& p) {
    return static_cast<int>(p.size()) - 1;
}

Poly Derivative(const Poly& p) {
    Poly d;
    for (std::size_t k = 1; k < p.size(); ++k)
        d.push_back(p[k] * static_cast<unsigned long>(k));
    Trim(d);
    return d;
}

// a = q b + r; b not zero.
std::pair<Poly, Poly> Divide(Poly a, const Poly& b) {
    Poly q(a.size() >= b.size() ? a.size() - b.size() + 1 : 0);
    while (!a.empty() && a.size() >= b.size()) {
        const std::size_t shift = a.size() - b.size();
        const mpq_class factor = a.back() / b.back();
        q[shift] = factor;
        for (std::size_t k = 0; k < b.size(); ++k)
            a[shift + k] -= factor * b[k];
        a.pop_back();
        Trim(a);
    }
    Trim(q);
    return {q, a};
}

Poly Monic(Poly p) {
    const mpq_class lead = p.back();
    for (mpq_class& c : p)
        c /= lead;
    return p;
}

Poly Gcd(Poly a, Poly b) {
    while (!b.empty()) {
        Poly r = Divide(a, b).second;
        a = std::move(b);
        b = std::move(r);
    }
    return Monic(a);
}

Poly Subtract(Poly a, const Poly& b) {
    if (a.size() < b.size()) a.resize(b.size());
    for (std::size_t k = 0; k < b.size(); ++k)
        a[k] -= b[k];
    Trim(a);
    return a;
}

// Yun's square-free factorisation: f = lead * prod over i of factors[i - 1]^i, each factor
// square-free and monic, the factors pairwise coprime.
std::vector<Poly> SquareFree(const Poly& f) {
    std::vector<Poly> factors;
    const Poly derivative = Derivative(f);
    const Poly b = Gcd(f, derivative);
    Poly c = Divide(f, b).first;
    Poly d = Subtract(Divide(derivative, b).first, Derivative(c));
    while (Degree(c) > 0) {
        const Poly a = Gcd(c, d);
        factors.push_back(a);
        c = Divide(c, a).first;
        d = Subtract(Divide(d, a).first, Derivative(c));
    }
    return factors;
}

mpq_class At(const Poly& p, const mpq_class& x) {
    mpq_class value = 0;
    for (std::size_t k = p.size(); k-- > 0;)
        value = value * x + p[k];
    return value;
}

std::vector<double> Doubles(const Poly& p) {
    std::vector<double> highestFirst;
    for (std::size_t k = p.size(); k-- > 0;)
        highestFirst.push_back(p[k].get_d());
    return highestFirst;
}

// The positive divisors of n, or nothing when n is too large to factor by trial division.
std::vector<unsigned long> Divisors(const mpz_class& n) {
    if (n > 1000000000000L) return {};
    const unsigned long value = n.get_ui();
    std::vector<unsigned long> divisors;
    for (unsigned long d = 1; d * d <= value; ++d) {
        if (value % d != 0) continue;
        divisors.push_back(d);
        if (d != value / d) divisors.push_back(value / d);
    }
    return divisors;
}

// The rational roots of a square-free factor: the denominator of each divides the leading
// coefficient of the factor made integral, so each real root found numerically is tried with
// each such denominator, and kept where the factor vanishes there exactly.
std::vector<mpq_class> RationalRoots(Poly factor) {
    std::vector<mpq_class> roots;
    mpz_class common = 1;
    for (const mpq_class& c : factor)
        mpz_lcm(common.get_mpz_t(), common.get_mpz_t(), c.get_den_mpz_t());
    mpz_class lead = abs(mpq_class(factor.back() * common).get_num());
    const std::vector<unsigned long> denominators = Divisors(lead);
    for (bool found = true; found && Degree(factor) > 0;) {
        found = false;
        const PolynomialRoots numeric = SolvePolynomial(Doubles(factor));
        for (const PolynomialRoot& root : numeric.roots) {
            if (root.value.imag() != 0.0 || found) continue;
            for (const unsigned long q : denominators) {
                const double scaled = root.value.real() * static_cast<double>(q);
                if (!(std::fabs(scaled) < 1e15)) continue;
                mpq_class candidate(mpz_class(std::nearbyint(scaled)), mpz_class(q));
                candidate.canonicalize();
                if (sgn(At(factor, candidate)) != 0) continue;
                roots.push_back(candidate);
                factor = Divide(factor, Poly{-candidate, 1}).first;
                found = true;
                break;
            }
        }
    }
    return roots;
}

}  // namespace

PolynomialRoots SolveRationalPolynomial(const std::vector<mpq_class>& coefficients) {
    PolynomialRoots result;
    const int degree = static_cast<int>(coefficients.size()) - 1;
    if (degree < 1 || degree > kMaxDegree) {
        result.problem = Problem::DegreeOutOfRange;
        return result;
    }
    if (sgn(coefficients.front()) == 0) {
        result.problem = Problem::LeadingZero;
        return result;
    }
    const Poly f(coefficients.rbegin(), coefficients.rend());
    const std::vector<Poly> factors = SquareFree(f);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const int multiplicity = static_cast<int>(i) + 1;
        Poly rest = factors[i];
        for (const mpq_class& root : RationalRoots(rest)) {
            result.roots.push_back({root.get_d(), multiplicity});
            rest = Divide(rest, Poly{-root, 1}).first;
        }
        if (Degree(rest) < 1) continue;
        const PolynomialRoots numeric = SolvePolynomial(Doubles(rest));
        if (numeric.problem) {
            result.roots.clear();
            result.problem = numeric.problem;
            return result;
        }
        for (PolynomialRoot root : numeric.roots) {
            root.multiplicity *= multiplicity;
            result.roots.push_back(root);
        }
    }
    for (const PolynomialRoot& root : result.roots) {
        if (!std::isfinite(root.value.real()) || !std::isfinite(root.value.imag())) {
            result.roots.clear();
            result.problem = Problem::Overflow;
            return result;
        }
    }
    SortRoots(result.roots);
    return result;
}

}  // namespace quorvane::analysis

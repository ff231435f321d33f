#include "statistics/distributions.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace quorvane::statistics {

namespace {

namespace bm = boost::math;

// Results that underflow are zero and do not throw; the discrete inverse is found by its own
// search, so the quantiles come back unrounded.
using Policy = bm::policies::policy<bm::policies::underflow_error<bm::policies::ignore_error>,
                                    bm::policies::discrete_quantile<bm::policies::real>>;

// In long double: the far tails multiply the rounding error of their argument (x − μ)/σ by about
// its square, so a double argument would leave 12 or 13 digits at cdf(-30).
using Real = long double;
using Normal = bm::normal_distribution<Real, Policy>;
using Binomial = bm::binomial_distribution<Real, Policy>;
using Poisson = bm::poisson_distribution<Real, Policy>;
using StudentT = bm::students_t_distribution<Real, Policy>;
using ChiSquared = bm::chi_squared_distribution<Real, Policy>;

constexpr std::u16string_view kCannotCompute = u"无法计算";

DistributionResult Value(Real value) {
    const auto rounded = static_cast<double>(value);
    if (!std::isfinite(rounded)) return {std::nullopt, std::u16string(kCannotCompute)};
    return {rounded, {}};
}

DistributionResult Failure(std::u16string_view message) {
    return {std::nullopt, std::u16string(message)};
}

bool IsWhole(Real x) {
    return std::isfinite(x) && x == std::floor(x);
}

// Runs a computation on the Boost distribution of the kind, with its parameters checked first
// and every Boost failure turned into a message.
template <typename Function>
DistributionResult Compute(const Distribution& d, Function&& function) {
    if (std::optional<std::u16string> message = CheckParameters(d)) return Failure(*message);
    const Real a = d.parameters[0], b = d.parameters[1];
    try {
        switch (d.kind) {
            case DistributionKind::Normal:
                return function(Normal(a, b));
            case DistributionKind::Binomial:
                return function(Binomial(a, b));
            case DistributionKind::Poisson:
                return function(Poisson(a));
            case DistributionKind::StudentT:
                return function(StudentT(a));
            case DistributionKind::ChiSquared:
                return function(ChiSquared(a));
        }
    } catch (const std::exception&) {
    }
    return Failure(kCannotCompute);
}

// The largest value a discrete distribution takes: n for the binomial, none for the Poisson.
template <typename D>
Real Largest(const D& distribution) {
    return bm::range(distribution).second;
}

template <typename D>
constexpr bool kDiscrete = std::is_same_v<D, Binomial> || std::is_same_v<D, Poisson>;

// The smallest whole k with P(X ≤ k) ≥ p, from the continuous quantile and a few steps.
template <typename D>
Real SmallestWholeAtLeast(const D& distribution, Real p) {
    Real k = std::ceil(bm::quantile(distribution, p));
    const Real largest = Largest(distribution);
    if (k > largest) k = largest;
    if (k < 0) k = 0;
    while (k > 0 && bm::cdf(distribution, k - 1) >= p)
        k -= 1;
    while (k < largest && bm::cdf(distribution, k) < p)
        k += 1;
    return k;
}

}  // namespace

const DistributionInfo* FindDistribution(std::string_view key) {
    for (const DistributionInfo& info : kDistributions) {
        if (info.key == key) return &info;
    }
    return nullptr;
}

const DistributionInfo& InfoOf(DistributionKind kind) {
    for (const DistributionInfo& info : kDistributions) {
        if (info.kind == kind) return info;
    }
    return kDistributions[0];
}

std::optional<std::u16string> CheckParameters(const Distribution& d) {
    const double a = d.parameters[0], b = d.parameters[1];
    auto positive = [](double value) { return std::isfinite(value) && value > 0; };
    switch (d.kind) {
        case DistributionKind::Normal:
            if (!std::isfinite(a)) return u"μ 必须是有限的数";
            if (!positive(b)) return u"σ 必须是正数";
            break;
        case DistributionKind::Binomial:
            if (!positive(a) || !IsWhole(a)) return u"n 必须是正整数";
            if (!(b >= 0 && b <= 1)) return std::u16string(kProbabilityRange);
            break;
        case DistributionKind::Poisson:
            if (!positive(a)) return u"λ 必须是正数";
            break;
        case DistributionKind::StudentT:
            if (!positive(a)) return u"ν 必须是正数";
            break;
        case DistributionKind::ChiSquared:
            if (!positive(a)) return u"k 必须是正数";
            break;
    }
    return std::nullopt;
}

DistributionResult Density(const Distribution& distribution, double x) {
    return Compute(distribution, [x = Real{x}](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        if (!std::isfinite(x)) return Failure(u"x 必须是有限的数");
        if constexpr (kDiscrete<D>) {
            if (!IsWhole(x) || x < 0 || x > Largest(d)) return Value(0);
        } else if constexpr (std::is_same_v<D, ChiSquared>) {
            // At zero the density is infinite below two degrees of freedom.
            if (x < 0) return Value(0);
        }
        return Value(bm::pdf(d, x));
    });
}

DistributionResult Cumulative(const Distribution& distribution, double x) {
    return Compute(distribution, [x = Real{x}](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        if (std::isnan(x)) return Failure(u"x 必须是数");
        if constexpr (kDiscrete<D>) {
            if (x < 0) return Value(0);
            if (x >= Largest(d)) return Value(1);
            return Value(bm::cdf(d, std::floor(x)));
        } else {
            if constexpr (std::is_same_v<D, ChiSquared>) {
                if (x <= 0) return Value(0);
            }
            if (std::isinf(x)) return Value(x > 0 ? 1 : 0);
            return Value(bm::cdf(d, x));
        }
    });
}

DistributionResult UpperTail(const Distribution& distribution, double x) {
    return Compute(distribution, [x = Real{x}](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        if (std::isnan(x)) return Failure(u"x 必须是数");
        if constexpr (kDiscrete<D>) {
            if (x < 0) return Value(1);
            if (x >= Largest(d)) return Value(0);
            return Value(bm::cdf(bm::complement(d, std::floor(x))));
        } else {
            if constexpr (std::is_same_v<D, ChiSquared>) {
                if (x <= 0) return Value(1);
            }
            if (std::isinf(x)) return Value(x > 0 ? 0 : 1);
            return Value(bm::cdf(bm::complement(d, x)));
        }
    });
}

DistributionResult Between(const Distribution& distribution, double a, double b) {
    if (distribution.kind != DistributionKind::Normal) return Failure(kCannotCompute);
    if (std::isnan(a) || std::isnan(b)) return Failure(u"a 和 b 必须是数");
    if (a > b) return Failure(u"a 不能大于 b");
    return Compute(distribution, [a = Real{a}, b = Real{b}](const auto& d) {
        // Both ends in one tail: the difference of that tail's two values, which keeps its
        // digits where the difference of two cumulative values near 1 would lose them.
        const Real mean = bm::mean(d);
        if (a > mean) return Value(bm::cdf(bm::complement(d, a)) - bm::cdf(bm::complement(d, b)));
        if (b < mean) return Value(bm::cdf(d, b) - bm::cdf(d, a));
        return Value(1 - bm::cdf(d, a) - bm::cdf(bm::complement(d, b)));
    });
}

DistributionResult Inverse(const Distribution& distribution, double p) {
    return Compute(distribution, [p = Real{p}](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (kDiscrete<D>) {
            // P(X ≤ k) reaches 1 only at the binomial's n.
            constexpr bool reachesOne = std::is_same_v<D, Binomial>;
            if (!(p >= 0 && (p < 1 || (reachesOne && p == 1)))) return Failure(kProbabilityRange);
            if (p == 0) return Value(0);
            if (p == 1) return Value(Largest(d));
            return Value(SmallestWholeAtLeast(d, p));
        } else {
            if (!(p > 0 && p < 1)) return Failure(kProbabilityRange);
            return Value(bm::quantile(d, p));
        }
    });
}

}  // namespace quorvane::statistics

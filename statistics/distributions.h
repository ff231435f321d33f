#pragma once

// The probability distributions of the statistics tool on Boost.Math: the normal, binomial,
// Poisson, t and χ² distributions, each with its density (or probability), the two tails and
// the inverse. Parameters are checked here, with the messages the window and the command line
// show.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::statistics {

enum class DistributionKind { Normal, Binomial, Poisson, StudentT, ChiSquared };

struct DistributionInfo {
    DistributionKind kind;
    std::string_view key;      // the command line's name
    std::u16string_view name;  // the window's
    std::size_t parameterCount;
    std::array<std::u16string_view, 2> parameterNames;
    bool discrete;
};

inline constexpr DistributionInfo kDistributions[] = {
    {DistributionKind::Normal, "normal", u"正态", 2, {u"μ", u"σ"}, false},
    {DistributionKind::Binomial, "binomial", u"二项", 2, {u"n", u"p"}, true},
    {DistributionKind::Poisson, "poisson", u"泊松", 1, {u"λ", u""}, true},
    {DistributionKind::StudentT, "t", u"t", 1, {u"ν", u""}, false},
    {DistributionKind::ChiSquared, "chi2", u"χ²", 1, {u"k", u""}, false},
};

const DistributionInfo* FindDistribution(std::string_view key);
const DistributionInfo& InfoOf(DistributionKind kind);

// A value, or the message saying why there is none.
struct DistributionResult {
    std::optional<double> value;
    std::u16string message;
};

// The distribution with its parameters (as many as InfoOf says).
struct Distribution {
    DistributionKind kind;
    std::array<double, 2> parameters{};
};

// The message for parameters out of range ("n 必须是正整数", "p 必须在 0 和 1 之间", …); none
// when they are fine.
std::optional<std::u16string> CheckParameters(const Distribution& distribution);

// The density, or for the binomial and Poisson the probability P(X = x) (zero off the integers).
DistributionResult Density(const Distribution& distribution, double x);
// P(X ≤ x).
DistributionResult Cumulative(const Distribution& distribution, double x);
// P(X > x), the upper tail, computed as itself rather than as 1 − P(X ≤ x).
DistributionResult UpperTail(const Distribution& distribution, double x);
// P(a ≤ X ≤ b) of the normal distribution.
DistributionResult Between(const Distribution& distribution, double a, double b);
// The x with P(X ≤ x) = p; for the binomial and Poisson the smallest k with P(X ≤ k) ≥ p.
DistributionResult Inverse(const Distribution& distribution, double p);

inline constexpr std::u16string_view kProbabilityRange = u"p 必须在 0 和 1 之间";

}  // namespace quorvane::statistics

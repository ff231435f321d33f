#include "statistics/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/statistics/distributionreference.h"

namespace quorvane::statistics {
namespace {

double Read(const char* text) {
    return std::strtod(text, nullptr);
}

Distribution Of(const char* key, double a, double b = 0) {
    const DistributionInfo* info = FindDistribution(key);
    EXPECT_NE(info, nullptr) << key;
    return {info != nullptr ? info->kind : DistributionKind::Normal, {a, b}};
}

std::string Message(const DistributionResult& result) {
    return result.value ? "value" : ToUtf8(result.message);
}

// Every row of the 50-digit table to a relative error of 1E-13, the tails included.
TEST(Distributions, AgreeWithTheHighPrecisionTable) {
    for (const DistributionReference& row : kDistributionReferences) {
        const Distribution d = Of(row.distribution, Read(row.parameters[0]),
                                  row.parameters[1] != nullptr ? Read(row.parameters[1]) : 0.0);
        const double x = Read(row.x);
        const std::string function = row.function;
        const DistributionResult result = function == "pdf"     ? Density(d, x)
                                          : function == "cdf"   ? Cumulative(d, x)
                                          : function == "upper" ? UpperTail(d, x)
                                                                : Inverse(d, x);
        const std::string name =
            std::string(row.distribution) + " " + function + " " + row.parameters[0] + " " + row.x;
        ASSERT_TRUE(result.value.has_value()) << name << ": " << ToUtf8(result.message);
        const double reference = Read(row.value);
        if (reference == 0) {
            EXPECT_EQ(*result.value, 0.0) << name;
        } else {
            EXPECT_LE(std::fabs(*result.value - reference) / std::fabs(reference), 1E-13)
                << name << ": " << FormatDoubleUtf8(*result.value) << " against " << row.value;
        }
    }
}

TEST(Distributions, TheNormalTailAtMinusThirtyToFifteenDigits) {
    EXPECT_EQ(FormatDoubleUtf8(*Cumulative(Of("normal", 0, 1), -30).value),
              "4.90671392714819E-198");
    EXPECT_EQ(FormatDoubleUtf8(*UpperTail(Of("normal", 0, 1), 30).value), "4.90671392714819E-198");
}

// cdf(inverse(p)) = p for the continuous distributions; for the discrete ones the inverse is
// the smallest k whose cumulative value reaches p.
TEST(Distributions, InverseRoundTrip) {
    std::mt19937 random(4);
    std::uniform_real_distribution<double> probabilities(1E-6, 1 - 1E-6);
    const Distribution continuous[] = {Of("normal", 3, 2), Of("t", 4.5), Of("chi2", 7), Of("t", 1),
                                       Of("chi2", 0.5)};
    const Distribution discrete[] = {Of("binomial", 40, 0.3), Of("poisson", 12.5),
                                     Of("binomial", 1, 0.5), Of("poisson", 0.01)};
    for (int i = 0; i < 200; ++i) {
        const double p = probabilities(random);
        for (const Distribution& d : continuous) {
            const double x = *Inverse(d, p).value;
            EXPECT_NEAR(*Cumulative(d, x).value, p, p * 1E-12) << p;
        }
        for (const Distribution& d : discrete) {
            const double k = *Inverse(d, p).value;
            EXPECT_EQ(k, std::floor(k));
            EXPECT_GE(*Cumulative(d, k).value, p);
            if (k > 0) {
                EXPECT_LT(*Cumulative(d, k - 1).value, p);
            }
        }
    }
    EXPECT_EQ(*Inverse(Of("binomial", 10, 0.5), 1).value, 10);
    EXPECT_EQ(*Inverse(Of("binomial", 10, 0.5), 0).value, 0);
    // P(X ≤ 5) of B(10, 0.5) is 0.623046875 exactly: the smallest k reaching it is 5.
    EXPECT_EQ(*Inverse(Of("binomial", 10, 0.5), 0.623046875).value, 5);
}

TEST(Distributions, DiscreteValuesOffTheIntegersAndTheNormalBetween) {
    const Distribution b = Of("binomial", 10, 0.5);
    EXPECT_EQ(*Density(b, 2.5).value, 0);
    EXPECT_EQ(*Density(b, -1).value, 0);
    EXPECT_EQ(*Density(b, 11).value, 0);
    EXPECT_EQ(*Cumulative(b, 2.5).value, *Cumulative(b, 2).value);
    EXPECT_EQ(*Cumulative(b, -0.5).value, 0);
    EXPECT_EQ(*Cumulative(b, 10).value, 1);
    EXPECT_EQ(*UpperTail(b, 10).value, 0);
    EXPECT_EQ(*UpperTail(Of("poisson", 2), -1).value, 1);

    const Distribution n = Of("normal", 0, 1);
    EXPECT_NEAR(*Between(n, -1.96, 1.96).value, 0.950004209703559, 1E-15);
    // Both ends in the upper tail keep their digits: P(8 ≤ Z ≤ 9) = Q(8) − Q(9).
    EXPECT_NEAR(*Between(n, 8, 9).value / 6.21983198586583028E-16, 1, 1E-13);
    EXPECT_NEAR(*Between(n, -9, -8).value / 6.21983198586583028E-16, 1, 1E-13);
    EXPECT_EQ(Message(Between(n, 2, 1)), "a 不能大于 b");
}

TEST(Distributions, BadParametersSayWhy) {
    struct Row {
        Distribution distribution;
        const char* message;
    };
    const Row rows[] = {
        {Of("binomial", 0, 0.5), "n 必须是正整数"},
        {Of("binomial", 2.5, 0.5), "n 必须是正整数"},
        {Of("binomial", -3, 0.5), "n 必须是正整数"},
        {Of("binomial", 10, 1.5), "p 必须在 0 和 1 之间"},
        {Of("binomial", 10, -0.1), "p 必须在 0 和 1 之间"},
        {Of("normal", 0, 0), "σ 必须是正数"},
        {Of("normal", 0, -1), "σ 必须是正数"},
        {Of("poisson", 0), "λ 必须是正数"},
        {Of("t", -2), "ν 必须是正数"},
        {Of("chi2", 0), "k 必须是正数"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Message(Density(row.distribution, 1)), row.message);
        EXPECT_EQ(Message(Cumulative(row.distribution, 1)), row.message);
        EXPECT_EQ(Message(Inverse(row.distribution, 0.5)), row.message);
    }
    for (double p : {0.0, 1.0, -0.5, 2.0, std::nan("")})
        EXPECT_EQ(Message(Inverse(Of("normal", 0, 1), p)), "p 必须在 0 和 1 之间") << p;
    EXPECT_EQ(Message(Inverse(Of("poisson", 3), 1)), "p 必须在 0 和 1 之间");
    EXPECT_EQ(FindDistribution("gamma"), nullptr);
}

}  // namespace
}  // namespace quorvane::statistics

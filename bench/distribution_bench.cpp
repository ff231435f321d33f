// One value of each distribution, as the window's 计算 and `quorvane-cli dist` compute it: the
// goal is well under 20 µs each, the far tails and the inverses included.
#include <benchmark/benchmark.h>

#include "statistics/distributions.h"

namespace {

using namespace quorvane::statistics;

enum class What { Density, Cumulative, Upper, Inverse };

struct Case {
    const char* name;
    Distribution distribution;
    What what;
    double x;
};

const Case kCases[] = {
    {"normal cdf(-30)", {DistributionKind::Normal, {0, 1}}, What::Cumulative, -30},
    {"normal inv(0.975)", {DistributionKind::Normal, {0, 1}}, What::Inverse, 0.975},
    {"binomial(1000, 0.3) cdf(280)",
     {DistributionKind::Binomial, {1000, 0.3}},
     What::Cumulative,
     280},
    {"binomial(1000, 0.3) inv(0.95)",
     {DistributionKind::Binomial, {1000, 0.3}},
     What::Inverse,
     0.95},
    {"poisson(100) upper(130)", {DistributionKind::Poisson, {100, 0}}, What::Upper, 130},
    {"poisson(100) inv(0.5)", {DistributionKind::Poisson, {100, 0}}, What::Inverse, 0.5},
    {"t(5) cdf(2.015)", {DistributionKind::StudentT, {5, 0}}, What::Cumulative, 2.015},
    {"t(2.5) inv(0.99)", {DistributionKind::StudentT, {2.5, 0}}, What::Inverse, 0.99},
    {"chi2(10) upper(18.307)", {DistributionKind::ChiSquared, {10, 0}}, What::Upper, 18.307},
    {"chi2(3.5) inv(0.05)", {DistributionKind::ChiSquared, {3.5, 0}}, What::Inverse, 0.05},
    {"chi2(50) pdf(100)", {DistributionKind::ChiSquared, {50, 0}}, What::Density, 100},
};

void BM_Distribution(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    for (auto _ : state) {
        switch (c.what) {
            case What::Density:
                benchmark::DoNotOptimize(Density(c.distribution, c.x));
                break;
            case What::Cumulative:
                benchmark::DoNotOptimize(Cumulative(c.distribution, c.x));
                break;
            case What::Upper:
                benchmark::DoNotOptimize(UpperTail(c.distribution, c.x));
                break;
            case What::Inverse:
                benchmark::DoNotOptimize(Inverse(c.distribution, c.x));
                break;
        }
    }
    state.SetLabel(c.name);
}
BENCHMARK(BM_Distribution)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

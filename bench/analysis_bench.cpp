// The analysis library on the solver's three kinds of question: every root of sin on [-100, 100]
// through the engine, a polynomial of degree 10, and a 10 x 10 system in exact rationals.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/expressionfunction.h"
#include "analysis/linear.h"
#include "analysis/polynomial.h"
#include "analysis/scan.h"
#include "bench/solving_cases.h"

namespace {

using namespace quorvane;

void BM_SineRoots(benchmark::State& state) {
    analysis::ExpressionFunction f(u"sin(A)", [] { return AngleUnit::Radians; });
    std::size_t roots = 0;
    int evaluations = 0;
    const analysis::RealFunction counted = [&](double x) {
        ++evaluations;
        return f(x);
    };
    for (auto _ : state) {
        evaluations = 0;
        roots = analysis::FindRoots(counted, -100, 100).roots.size();
    }
    if (roots != 63) state.SkipWithError("not 63 roots");
    state.counters["evaluations"] = evaluations;
}
BENCHMARK(BM_SineRoots)->Unit(benchmark::kMillisecond);

void BM_Degree10Polynomial(benchmark::State& state) {
    const std::vector<double> coefficients(std::begin(bench::kDegree10),
                                           std::end(bench::kDegree10));
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::SolvePolynomial(coefficients));
}
BENCHMARK(BM_Degree10Polynomial)->Unit(benchmark::kMicrosecond);

// Entries with two decimals, as measured coefficients have them: the fractions grow with every
// elimination step.
std::vector<std::vector<std::u16string>> DecimalSystem(int n) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> cents(-9999, 9999);
    std::vector<std::vector<std::u16string>> rows(static_cast<std::size_t>(n));
    for (auto& row : rows) {
        for (int k = 0; k <= n; ++k) {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", cents(random) / 100.0);
            row.emplace_back(text, text + std::strlen(text));
        }
    }
    return rows;
}

void BM_Exact10x10System(benchmark::State& state) {
    const auto rows = DecimalSystem(10);
    const analysis::EntryEvaluator none = [](std::u16string_view) { return std::nullopt; };
    bool exact = false;
    for (auto _ : state)
        exact = analysis::SolveLinearSystem(rows, none).exact;
    if (!exact) state.SkipWithError("not solved exactly");
}
BENCHMARK(BM_Exact10x10System)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

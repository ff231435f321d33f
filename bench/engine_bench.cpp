#include <benchmark/benchmark.h>

#include "bench/plotting_expressions.h"
#include "engine/evaluator.h"
#include "engine/utf.h"

namespace {

class NullSink final : public quorvane::MessageSink {
  public:
    void ShowMessage(std::u16string_view) override {}
};

void BM_PlottingExpressions2000(benchmark::State& state) {
    std::vector<std::u16string> expressions;
    for (const std::string& line : quorvane::bench::PlottingExpressions()) {
        expressions.push_back(quorvane::FromUtf8(line));
    }
    NullSink sink;
    quorvane::Evaluator evaluator(sink, [] { return false; });
    for (auto _ : state) {
        for (const std::u16string& expression : expressions) {
            benchmark::DoNotOptimize(evaluator.EvaluateExpression(expression));
        }
    }
    // Seconds per evaluation ("2.5u" reads 2.5 microseconds).
    state.counters["per_eval"] = benchmark::Counter(
        static_cast<double>(expressions.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlottingExpressions2000)->Unit(benchmark::kMillisecond);

void BM_LongestSum(benchmark::State& state) {
    std::u16string expression;
    for (int i = 0; i < 16383; ++i)
        expression += u"1+";
    expression += u"1";
    NullSink sink;
    quorvane::Evaluator evaluator(sink, [] { return false; });
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.EvaluateExpression(expression));
}
BENCHMARK(BM_LongestSum)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

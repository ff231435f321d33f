// The statistics rules on long lists: the cells of a pasted table, and the seven result lines,
// whose sums the evaluator reduces in chunks.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/evaluator.h"
#include "statistics/statisticsrules.h"

namespace {

using namespace quorvane;

// Numbers of up to three digits and two decimals, as a measured column holds them.
std::vector<std::u16string> Numbers(std::size_t count) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> cents(0, 99999);
    std::vector<std::u16string> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        const int value = cents(random);
        const std::string text = std::to_string(value / 100) + "." +
                                 std::to_string(value % 100 / 10) + std::to_string(value % 10);
        numbers.emplace_back(text.begin(), text.end());
    }
    return numbers;
}

// Seconds per entry ("1.5u" reads 1.5 microseconds).
void PerEntry(benchmark::State& state, std::size_t entries) {
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(entries),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TableCells(benchmark::State& state) {
    const std::vector<std::u16string> numbers = Numbers(static_cast<std::size_t>(state.range(0)));
    std::u16string table = u"甲\t乙\t丙\t丁\t戊\t己\t庚\t辛\t壬\t癸\r\n";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        table += numbers[i] + (i % 10 == 9 ? u"\r\n" : u"\t");
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::ExtractCells(table));
    PerEntry(state, numbers.size());
}
BENCHMARK(BM_TableCells)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ResultLines(benchmark::State& state) {
    const std::vector<std::u16string> numbers = Numbers(static_cast<std::size_t>(state.range(0)));
    NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::ResultLines(evaluator, numbers));
    PerEntry(state, numbers.size());
}
BENCHMARK(BM_ResultLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One sum alone, so the evaluator's cost per term shows apart from the squares.
void BM_Sum(benchmark::State& state) {
    const std::vector<std::u16string> numbers = Numbers(100000);
    const auto term = static_cast<statistics::Term>(state.range(0));
    NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::EvaluateSum(evaluator, numbers, term));
    PerEntry(state, numbers.size());
}
BENCHMARK(BM_Sum)
    ->Arg(static_cast<int>(statistics::Term::Value))
    ->Arg(static_cast<int>(statistics::Term::Square))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

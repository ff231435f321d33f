// The statistics rules on long lists: the cells of a pasted table, and the seven result lines,
// whose sums the evaluator reduces in chunks.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>

#include "engine/evaluator.h"
#include "engine/utf.h"
#include "statistics/regression.h"
#include "statistics/statisticsrules.h"
#include "statistics/summary.h"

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

// The exact sums behind the variance and the deviations alone.
void BM_ExactMoments(benchmark::State& state) {
    const std::vector<std::u16string> numbers = Numbers(100000);
    for (auto _ : state) {
        statistics::ExactMoments moments;
        for (const std::u16string& number : numbers)
            moments.Add(number);
        benchmark::DoNotOptimize(moments.Deviations());
    }
    PerEntry(state, numbers.size());
}
BENCHMARK(BM_ExactMoments)->Unit(benchmark::kMillisecond);

std::string Table(const std::vector<std::u16string>& numbers) {
    std::string table = "甲\t乙\t丙\t丁\t戊\t己\t庚\t辛\t壬\t癸\r\n";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        table += ToUtf8(numbers[i]) + (i % 10 == 9 ? "\r\n" : "\t");
    return table;
}

// What `stats --table` does in process: the cells of the pasted text and their seven lines.
void BM_StatsTable(benchmark::State& state) {
    const std::string table = Table(Numbers(100000));
    NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state) {
        statistics::RunningResults results(evaluator);
        statistics::VisitCells(FromUtf8(table),
                               [&results](std::u16string_view cell, std::optional<double> written) {
                                   results.Add(cell, written);
                               });
        benchmark::DoNotOptimize(results.Lines());
    }
    PerEntry(state, 100000);
}
BENCHMARK(BM_StatsTable)->Unit(benchmark::kMillisecond);

// The peer: the same text's cells parsed by from_chars and summed with their squares, the
// least any reader of the table does.
void BM_FromCharsSumPeer(benchmark::State& state) {
    const std::string table = Table(Numbers(100000));
    for (auto _ : state) {
        double sum = 0, squares = 0;
        std::size_t count = 0;
        const char* p = table.data();
        const char* end = p + table.size();
        while (p < end) {
            const char* cell = p;
            while (p < end && *p != '\t' && *p != '\n')
                ++p;
            const char* cellEnd = p > cell && p[-1] == '\r' ? p - 1 : p;
            double value = 0;
            if (std::from_chars(cell, cellEnd, value).ec == std::errc{} &&
                std::from_chars(cell, cellEnd, value).ptr == cellEnd) {
                sum += value;
                squares += value * value;
                ++count;
            }
            ++p;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(squares);
        benchmark::DoNotOptimize(count);
    }
    PerEntry(state, 100000);
}
BENCHMARK(BM_FromCharsSumPeer)->Unit(benchmark::kMillisecond);

std::vector<statistics::Pair> Pairs(std::size_t count) {
    std::mt19937 random(31);
    std::uniform_int_distribution<int> cents(0, 9999999);
    std::vector<statistics::Pair> pairs;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string x = std::to_string(cents(random)) + "E-2";
        const std::string y = std::to_string(cents(random)) + "E-3";
        pairs.push_back(*statistics::MakePair(FromUtf8(x), FromUtf8(y)));
    }
    return pairs;
}

// The exact linear and quadratic fits of 100,000 pairs, the sums and the rational solve.
void BM_Fit(benchmark::State& state) {
    const std::vector<statistics::Pair> pairs = Pairs(100000);
    const auto model = static_cast<statistics::Model>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::FitModel(model, pairs));
    state.SetLabel(std::string(statistics::InfoOf(model).key));
}
BENCHMARK(BM_Fit)
    ->Arg(static_cast<int>(statistics::Model::Linear))
    ->Arg(static_cast<int>(statistics::Model::Quadratic))
    ->Arg(static_cast<int>(statistics::Model::Power))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

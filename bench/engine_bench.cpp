#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/plotting_expressions.h"
#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

namespace {

using quorvane::AngleUnit;
using quorvane::Evaluator;

// Seconds per item ("2.5u" reads 2.5 microseconds).
benchmark::Counter PerItem(std::size_t items) {
    return benchmark::Counter(
        static_cast<double>(items),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void EvaluateAll(benchmark::State& state, const std::vector<std::u16string>& expressions) {
    quorvane::NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state) {
        for (const std::u16string& expression : expressions) {
            benchmark::DoNotOptimize(evaluator.EvaluateExpression(expression));
        }
    }
    state.counters["per_eval"] = PerItem(expressions.size());
}

void BM_PlottingExpressions2000(benchmark::State& state) {
    std::vector<std::u16string> expressions;
    for (const std::string& line : quorvane::bench::PlottingExpressions()) {
        expressions.push_back(quorvane::FromUtf8(line));
    }
    EvaluateAll(state, expressions);
}
BENCHMARK(BM_PlottingExpressions2000)->Unit(benchmark::kMillisecond);

// What the plotter hands the engine for one graph of 2000 samples from -10 to 10: the function's
// text with every "A" replaced by "(" + the sample's number text + ")", x stepping as it does.
void BM_PlotterTexts2000(benchmark::State& state) {
    const std::u16string function = u"sin(A)*A^2+ln(abs(A)+1)";
    const double step = 20.0 / 1999.0;
    std::vector<std::u16string> expressions;
    double x = -10.0;
    for (int i = 0; i < 2000; ++i, x += step) {
        std::u16string operand = u"(";
        operand += quorvane::FormatDouble(x);
        operand += u')';
        std::u16string text;
        for (char16_t c : function) {
            if (c == u'A') {
                text += operand;
            } else {
                text.push_back(c);
            }
        }
        expressions.push_back(std::move(text));
    }
    EvaluateAll(state, expressions);
}
BENCHMARK(BM_PlotterTexts2000)->Unit(benchmark::kMillisecond);

void BM_LongestSum(benchmark::State& state) {
    std::u16string expression;
    for (int i = 0; i < 16383; ++i)
        expression += u"1+";
    expression += u"1";
    quorvane::NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.EvaluateExpression(expression));
}
BENCHMARK(BM_LongestSum)->Unit(benchmark::kMillisecond);

// The statistics tool's sums over a list of values, as long as the engine takes them:
// "x1+x2+..." and, with the postfix square, "x1x2+x2x2+...". A square's text can be longer than
// the term it replaces, so the squares stop where the text would grow past the limit on the way.
std::u16string StatisticsSum(bool squares, std::size_t& terms) {
    constexpr std::ptrdiff_t kLimit = 32767;
    std::u16string expression;
    std::ptrdiff_t growth = 0;      // how much the squares done so far lengthened the text
    std::ptrdiff_t mostGrowth = 0;  // the most it was longer than typed on the way
    terms = 0;
    for (int i = 0;; ++i) {
        const double value = 12.5 + 0.37 * (i % 1000);
        std::u16string term = quorvane::FormatDouble(value);
        std::ptrdiff_t delta = 0;
        if (squares) {
            term += u"x2";
            delta = static_cast<std::ptrdiff_t>(quorvane::FormatDouble(value * value).size()) -
                    static_cast<std::ptrdiff_t>(term.size());
        }
        const auto length =
            static_cast<std::ptrdiff_t>(expression.size() + (terms ? 1 : 0) + term.size());
        if (length + std::max(mostGrowth, growth + delta) > kLimit) break;
        if (terms) expression += u'+';
        expression += term;
        growth += delta;
        mostGrowth = std::max(mostGrowth, growth);
        ++terms;
    }
    return expression;
}

void EvaluateSum(benchmark::State& state, bool squares) {
    std::size_t terms = 0;
    const std::u16string expression = StatisticsSum(squares, terms);
    quorvane::NullMessageSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.EvaluateExpression(expression));
    state.counters["terms"] = static_cast<double>(terms);
    state.counters["per_term"] = PerItem(terms);
}

void BM_StatisticsSum(benchmark::State& state) {
    EvaluateSum(state, false);
}
BENCHMARK(BM_StatisticsSum)->Unit(benchmark::kMillisecond);

void BM_StatisticsSumOfSquares(benchmark::State& state) {
    EvaluateSum(state, true);
}
BENCHMARK(BM_StatisticsSumOfSquares)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

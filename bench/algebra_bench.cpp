// The algebra library on the 代数 window's heavier questions, each beside GiNaC called directly
// on the same work (the peer: what the operation costs before our reading, bounds and printing):
// simplifying, expanding and factoring a polynomial of degree 10, a 10 x 10 rational determinant
// and inverse, and reading and printing an expression.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "algebra/exactforms.h"
#include "algebra/matrices.h"
#include "algebra/notation.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "engine/utf.h"

namespace {

using namespace quorvane;
using GiNaC::ex;

// (x-1)(x+2)(x-3)(x+4)(x-5)(2x+1)(x^2+x+1)(x^2-3): degree 10, expanded.
const std::u16string kFactored = u"(x-1)(x+2)(x-3)(x+4)(x-5)(2x+1)(x^2+x+1)(x^2-3)";

std::u16string ExpandedText() {
    return algebra::PlainText(algebra::Expand(algebra::ParseNotation(kFactored)));
}

void BM_ExpandDegree10(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            algebra::PlainText(algebra::Expand(algebra::ParseNotation(kFactored))));
    }
}
BENCHMARK(BM_ExpandDegree10)->Unit(benchmark::kMillisecond);

void BM_GiNaCExpandDegree10(benchmark::State& state) {
    const ex factored = algebra::ParseNotation(kFactored);
    for (auto _ : state)
        benchmark::DoNotOptimize(GiNaC::expand(factored));
}
BENCHMARK(BM_GiNaCExpandDegree10)->Unit(benchmark::kMillisecond);

void BM_FactorDegree10(benchmark::State& state) {
    const std::u16string text = ExpandedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(algebra::PlainText(algebra::Factor(algebra::ParseNotation(text))));
}
BENCHMARK(BM_FactorDegree10)->Unit(benchmark::kMillisecond);

void BM_GiNaCFactorDegree10(benchmark::State& state) {
    const ex expanded = algebra::ParseNotation(ExpandedText());
    for (auto _ : state)
        benchmark::DoNotOptimize(GiNaC::factor(expanded));
}
BENCHMARK(BM_GiNaCFactorDegree10)->Unit(benchmark::kMillisecond);

// A rational function whose factors cancel: (p·(x+7))/(x+7), and a sum whose squares do.
std::u16string CancellingText() {
    return Joined({u"(", ExpandedText(), u")(x+7)/(x+7)+(x+1)^2-(x-1)^2"});
}

void BM_SimplifyDegree10(benchmark::State& state) {
    const std::u16string text = CancellingText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            algebra::PlainText(algebra::Simplify(algebra::ParseNotation(text))));
    }
}
BENCHMARK(BM_SimplifyDegree10)->Unit(benchmark::kMillisecond);

void BM_GiNaCNormalDegree10(benchmark::State& state) {
    const ex value = algebra::ParseNotation(CancellingText());
    for (auto _ : state)
        benchmark::DoNotOptimize(GiNaC::normal(value));
}
BENCHMARK(BM_GiNaCNormalDegree10)->Unit(benchmark::kMillisecond);

// A 10 x 10 matrix of fractions n/d, -9 <= n <= 9, 1 <= d <= 5, fixed seed; its text.
std::u16string RationalMatrixText() {
    std::mt19937 random(10);
    std::uniform_int_distribution<int> top(-9, 9), bottom(1, 5);
    std::string text;
    for (int r = 0; r < 10; ++r) {
        if (r > 0) text += ';';
        for (int c = 0; c < 10; ++c)
            text += ' ' + std::to_string(top(random)) + '/' + std::to_string(bottom(random));
    }
    return {text.begin(), text.end()};
}

void BM_RationalDeterminant10(benchmark::State& state) {
    const std::u16string text = RationalMatrixText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            algebra::PlainText(algebra::Determinant(algebra::ParseMatrix(text))));
    }
}
BENCHMARK(BM_RationalDeterminant10)->Unit(benchmark::kMillisecond);

void BM_GiNaCDeterminant10(benchmark::State& state) {
    const GiNaC::matrix m = algebra::ParseMatrix(RationalMatrixText());
    for (auto _ : state)
        benchmark::DoNotOptimize(m.determinant());
}
BENCHMARK(BM_GiNaCDeterminant10)->Unit(benchmark::kMillisecond);

void BM_RationalInverse10(benchmark::State& state) {
    const std::u16string text = RationalMatrixText();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            algebra::MatrixLines(algebra::Inverse(algebra::ParseMatrix(text))));
}
BENCHMARK(BM_RationalInverse10)->Unit(benchmark::kMillisecond);

void BM_GiNaCInverse10(benchmark::State& state) {
    const GiNaC::matrix m = algebra::ParseMatrix(RationalMatrixText());
    for (auto _ : state)
        benchmark::DoNotOptimize(m.inverse());
}
BENCHMARK(BM_GiNaCInverse10)->Unit(benchmark::kMillisecond);

void BM_ReadAndPrint(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            algebra::PlainText(algebra::ParseNotation(u"3x^2sin(x)+(1+√5)/2-e^(2x)/(x+1)")));
    }
}
BENCHMARK(BM_ReadAndPrint)->Unit(benchmark::kMicrosecond);

// The calculator's exact form after "=": "(1+5x1/2)/2" beside 1.61803398874989, and
// "1/3+1/6" beside 0.5 (goal 2 ms).
void BM_ExactFormSurd(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(algebra::ExactForm(u"(1+5x1/2)/2", AngleUnit::Radians,
                                                    1.61803398874989, u"1.61803398874989"));
    }
}
BENCHMARK(BM_ExactFormSurd)->Unit(benchmark::kMicrosecond);

void BM_ExactFormFraction(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(algebra::ExactForm(u"1/3+1/6", AngleUnit::Radians, 0.5, u"0.5"));
}
BENCHMARK(BM_ExactFormFraction)->Unit(benchmark::kMicrosecond);

void BM_ExactFormDegrees(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(algebra::ExactForm(u"sin45+tan60", AngleUnit::Degrees,
                                                    2.43915758875542, u"2.43915758875542"));
    }
}
BENCHMARK(BM_ExactFormDegrees)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

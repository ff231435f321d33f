#include "plotter/derivative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::plotter {
namespace {

const AngleQuestion kRadians = [] { return AngleUnit::Radians; };

struct SmoothCase {
    const char* name;
    const char16_t* expression;
    std::function<double(double)> derivative;
    std::function<double(double)> second;
    double from, to;
};

// The largest error over 400 points of the range, relative to max(1, the largest |f′| there).
double RelativeError(const SmoothCase& c, int order) {
    analysis::ExpressionFunction f(c.expression, kRadians);
    const analysis::RealFunction d = DerivativeOf(f.AsFunction(), order);
    const auto& exact = order == 1 ? c.derivative : c.second;
    double largest = 1.0, worst = 0.0;
    for (int i = 0; i <= 400; ++i) {
        const double x = c.from + (c.to - c.from) * i / 400;
        largest = std::max(largest, std::fabs(exact(x)));
    }
    for (int i = 0; i <= 400; ++i) {
        const double x = c.from + (c.to - c.from) * i / 400;
        const std::optional<double> value = d(x);
        if (!value) return INFINITY;
        worst = std::max(worst, std::fabs(*value - exact(x)));
    }
    return worst / largest;
}

class SmoothFunctions : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(SmoothFunctions, FirstDerivativeWithin1EMinus7OfTheLargestSlope) {
    EXPECT_LT(RelativeError(GetParam(), 1), 1e-7);
}

TEST_P(SmoothFunctions, SecondDerivativeWithin1EMinus5) {
    EXPECT_LT(RelativeError(GetParam(), 2), 1e-5);
}

const SmoothCase kSmooth[] = {
    {"Sine", u"sin(A)", [](double x) { return std::cos(x); }, [](double x) { return -std::sin(x); },
     -10, 10},
    {"FastCosine", u"cos(3*A)", [](double x) { return -3 * std::sin(3 * x); },
     [](double x) { return -9 * std::cos(3 * x); }, -10, 10},
    {"Cubic", u"A^3/8-A", [](double x) { return 3 * x * x / 8 - 1; },
     [](double x) { return 6 * x / 8; }, -10, 10},
    {"Exponential", u"ex(A)", [](double x) { return std::exp(x); },
     [](double x) { return std::exp(x); }, -10, 10},
    {"Logarithm", u"ln(A)", [](double x) { return 1 / x; }, [](double x) { return -1 / (x * x); },
     0.5, 20},
    {"Lorentzian", u"1/(1+A^2)", [](double x) { return -2 * x / std::pow(1 + x * x, 2); },
     [](double x) { return (6 * x * x - 2) / std::pow(1 + x * x, 3); }, -10, 10},
    {"Tangent", u"tan(A)", [](double x) { return 1 / std::pow(std::cos(x), 2); },
     [](double x) { return 2 * std::tan(x) / std::pow(std::cos(x), 2); }, -1.2, 1.2},
    {"SquareRoot", u"Ax1/2", [](double x) { return 0.5 / std::sqrt(x); },
     [](double x) { return -0.25 / std::pow(x, 1.5); }, 0.5, 100},
    {"ProductOfSineAndSquare", u"sin(A)*A^2",
     [](double x) { return std::cos(x) * x * x + 2 * x * std::sin(x); },
     [](double x) { return -std::sin(x) * x * x + 4 * x * std::cos(x) + 2 * std::sin(x); }, -10,
     10},
};
INSTANTIATE_TEST_SUITE_P(Table, SmoothFunctions, ::testing::ValuesIn(kSmooth),
                         [](const ::testing::TestParamInfo<SmoothCase>& param) {
                             return std::string(param.param.name);
                         });

// Random cubics a x^3 + b x^2 + c x + d (fixed seed): f′ against 3a x² + 2b x + c.
TEST(Derivative, RandomCubicsAgainstTheirDerivatives) {
    std::mt19937 random(30);
    std::uniform_real_distribution<double> coefficient(-5, 5);
    for (int round = 0; round < 40; ++round) {
        const double a = coefficient(random), b = coefficient(random), c = coefficient(random),
                     d = coefficient(random);
        std::u16string text;
        for (const auto& [value, power] : {std::pair{a, u")*A^3+("}, std::pair{b, u")*A^2+("},
                                           std::pair{c, u")*A+("}, std::pair{d, u")"}}) {
            text.append(text.empty() ? u"(" : u"");
            text.append(FormatDouble(value));
            text.append(power);
        }
        const double ra = TryParseNumber(FormatDouble(a)).value();
        const double rb = TryParseNumber(FormatDouble(b)).value();
        const double rc = TryParseNumber(FormatDouble(c)).value();
        analysis::ExpressionFunction f(text, kRadians);
        const analysis::RealFunction slope = DerivativeOf(f.AsFunction(), 1);
        const double largest = std::max({1.0, std::fabs(3 * ra * 100 + 2 * rb * 10 + rc),
                                         std::fabs(3 * ra * 100 - 2 * rb * 10 + rc)});
        for (double x = -10; x <= 10; x += 0.37) {
            const double exact = 3 * ra * x * x + 2 * rb * x + rc;
            ASSERT_NEAR(*slope(x), exact, 1e-7 * largest) << ToUtf8(text) << " at " << x;
        }
    }
}

TEST(Derivative, UndefinedWhereANeededValueIs) {
    analysis::ExpressionFunction f(u"ln(A)", kRadians);
    EXPECT_FALSE(DerivativeAt(f.AsFunction(), 0.0, 1));
    EXPECT_FALSE(DerivativeAt(f.AsFunction(), -1.0, 2));
    PlotFunction record;
    record.Resize(3);
    record.XValues[0] = -1;
    record.XValues[1] = 1;
    record.XValues[2] = 2;
    SampleDerivative(f.AsFunction(), 1, record);
    EXPECT_TRUE(std::isnan(record.YValues[0]));
    EXPECT_NEAR(record.YValues[1], 1, 1e-9);
    EXPECT_NEAR(record.YMin, 0.5, 1e-9);
    EXPECT_NEAR(record.YMax, 1, 1e-9);
}

}  // namespace
}  // namespace quorvane::plotter

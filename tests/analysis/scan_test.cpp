#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analysis/expressionfunction.h"
#include "analysis/scan.h"
#include "engine/utf.h"

namespace quorvane::analysis {
namespace {

const AngleQuestion kRadians = [] { return AngleUnit::Radians; };

struct RootCase {
    const char* name;
    const char16_t* equation;
    double lo, hi;
    std::vector<double> roots;
    std::vector<bool> touching;
};

// Roots through the engine, as the window and the command line find them.
TEST(FindRoots, KnownEquations) {
    const RootCase cases[] = {
        {"square_root_of_two", u"A^2-2", -10, 10, {-std::numbers::sqrt2, std::numbers::sqrt2}, {}},
        {"cubic_with_three_roots", u"A^3-A", -10, 10, {-1, 0, 1}, {}},
        {"double_root_touches_zero", u"(A-1)^2", -10, 10, {1}, {true}},
        {"equation_with_two_sides", u"ln(A)=1", -10, 10, {std::numbers::e}, {}},
        {"no_real_root", u"A^2+1", -10, 10, {}, {}},
        {"tan_poles_are_not_roots", u"tan(A)", -2, 2, {0}, {}},
        {"tan_poles_between_roots", u"tan(A)", 1, 7, {std::numbers::pi, 2 * std::numbers::pi}, {}},
        {"close_pair_between_samples", u"(A-1.0003)*(A-1.0012)", -10, 10, {1.0003, 1.0012}, {}},
        {"triple_root_changes_sign", u"(A-2)^3", -10, 10, {2}, {}},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionFunction f(*EquationAsExpression(c.equation), kRadians);
        const RootScan scan = FindRoots(f.AsFunction(), c.lo, c.hi);
        ASSERT_EQ(scan.roots.size(), c.roots.size());
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            // The engine reads and writes 15 digits, so that is the precision to expect.
            EXPECT_NEAR(scan.roots[i].x, c.roots[i], 2e-14 * std::max(1.0, std::fabs(c.roots[i])));
            EXPECT_EQ(scan.roots[i].touching, i < c.touching.size() && c.touching[i]);
        }
    }
}

TEST(FindRoots, SineOnAWideIntervalFindsEveryRoot) {
    ExpressionFunction f(u"sin(A)", kRadians);
    const RootScan scan = FindRoots(f.AsFunction(), -100, 100);
    ASSERT_EQ(scan.roots.size(), 63u);
    for (std::size_t i = 0; i < scan.roots.size(); ++i) {
        const double expected = (static_cast<double>(i) - 31.0) * std::numbers::pi;
        EXPECT_NEAR(scan.roots[i].x, expected, 1e-13 * std::max(1.0, std::fabs(expected)));
        EXPECT_LT(std::fabs(scan.roots[i].residual), 1e-13);
    }
}

TEST(FindRoots, FailingSamplesAreSkippedAndCounted) {
    ExpressionFunction f(u"ln(A)", kRadians);
    const RootScan scan = FindRoots(f.AsFunction(), -1, 3, {}, 400);
    ASSERT_EQ(scan.roots.size(), 1u);
    EXPECT_DOUBLE_EQ(scan.roots[0].x, 1.0);
    EXPECT_GT(scan.failed, 0);
    EXPECT_FALSE(scan.AllFailed());

    ExpressionFunction nowhere(u"ln(A)", kRadians);
    EXPECT_TRUE(FindRoots(nowhere.AsFunction(), -5, -1).AllFailed());
}

TEST(FindRoots, DegreesFollowTheAngleQuestion) {
    ExpressionFunction f(*EquationAsExpression(u"sin(A)=0.5"), [] { return AngleUnit::Degrees; });
    const RootScan scan = FindRoots(f.AsFunction(), 0, 180);
    ASSERT_EQ(scan.roots.size(), 2u);
    EXPECT_NEAR(scan.roots[0].x, 30, 1e-12);
    EXPECT_NEAR(scan.roots[1].x, 150, 1e-12);
}

TEST(FindRoots, StopsWhenProgressSaysSoKeepingNothingWrong) {
    int calls = 0;
    const RootScan scan = FindRoots([](double x) { return std::optional(std::sin(x)); }, -100, 100,
                                    [&](int hundredths) {
                                        ++calls;
                                        EXPECT_GE(hundredths, 0);
                                        EXPECT_LE(hundredths, 100);
                                        return hundredths < 20;
                                    });
    EXPECT_TRUE(scan.stopped);
    EXPECT_LT(scan.samples, 2001);
    EXPECT_GT(calls, 1);
}

TEST(FindRoots, AnIntervalWiderThanTheDoublesIsStillStepped) {
    const RootScan scan =
        FindRoots([](double x) { return std::optional(x - 1e300); }, -1e308, 1e308);
    ASSERT_EQ(scan.roots.size(), 1u);
    EXPECT_DOUBLE_EQ(scan.roots[0].x, 1e300);
    EXPECT_EQ(scan.failed, 0);
}

TEST(FindRoots, AnIntervalAFewDoublesWideEndsAndKeepsItsRoot) {
    const RealFunction f = [](double x) { return std::optional(std::sin(1e15 * (x - 1))); };
    const RootScan scan = FindRoots(f, 1, 1 + 1e-13);
    ASSERT_FALSE(scan.roots.empty());
    EXPECT_EQ(scan.roots.front().x, 1.0);
    EXPECT_LE(scan.samples, 2001 + 200000);
}

TEST(FindRoots, AJumpIsNotARoot) {
    const RealFunction step = [](double x) { return std::optional(x < 0.3 ? -1.0 : 1.0); };
    EXPECT_TRUE(FindRoots(step, -1, 1).roots.empty());
}

// A's text followed by digits: about 3 - A between the integers, a value far off at each integer
// (its point gone). The dips of |f| there (-1, -2, ...) beside that value are no roots, touching
// or not; every root listed has a residual that is zero to the digits.
TEST(FindRoots, ADipBesideAFarValueIsNoRoot) {
    for (const char16_t* equation : {u"3=A444444444444", u"3-A444444444444", u"A444444444444=3"}) {
        SCOPED_TRACE(ToUtf8(equation));
        ExpressionFunction f(equation, kRadians);
        const RootScan scan = FindRoots(f.AsFunction(), -10, 10);
        for (const Root& root : scan.roots) {
            EXPECT_LT(std::fabs(root.residual), 1e-12) << root.x;
            EXPECT_NEAR(root.x, 3.0, 1e-12);
        }
    }
    // A corner 1 below zero, with a spike on the grid sample at it.
    const RealFunction spiked = [](double x) {
        return std::optional(x == 0.5 ? -1e12 : -1.0 - std::fabs(x - 0.5));
    };
    EXPECT_TRUE(FindRoots(spiked, -1, 1).roots.empty());
}

TEST(FindExtrema, KnownFunctions) {
    struct Case {
        const char* name;
        const char16_t* expression;
        double lo, hi;
        std::vector<std::pair<double, bool>> extrema;  // x, maximum
    } const cases[] = {
        {"cubic", u"A^3-3*A", -10, 10, {{-1, true}, {1, false}}},
        {"sine", u"sin(A)", -4, 4, {{-std::numbers::pi / 2, false}, {std::numbers::pi / 2, true}}},
        {"parabola", u"(A-0.3)^2+1", -10, 10, {{0.3, false}}},
        {"tan_has_none", u"tan(A)", -4, 4, {}},
        {"line_has_none", u"2*A+1", -10, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionFunction f(c.expression, kRadians);
        const ExtremumScan scan = FindExtrema(f.AsFunction(), c.lo, c.hi);
        ASSERT_EQ(scan.extrema.size(), c.extrema.size());
        for (std::size_t i = 0; i < c.extrema.size(); ++i) {
            EXPECT_NEAR(scan.extrema[i].x, c.extrema[i].first, 1e-11);
            EXPECT_EQ(scan.extrema[i].maximum, c.extrema[i].second);
        }
    }
}

// Turning points to the digits 15-digit values allow: a least value placed by f alone is good
// to about half of them, the slope's change of sign to about twelve (a flat minimum, where f''
// vanishes too, to about eight).
TEST(FindExtrema, TurningPointsKeepTheirDigits) {
    const double pi = std::numbers::pi, root83 = std::sqrt(8.0 / 3.0);
    struct Case {
        const char* name;
        const char16_t* expression;
        double lo, hi;
        std::vector<std::pair<double, bool>> extrema;  // x, maximum
        double tolerance;
    } const cases[] = {
        {"cubic_on_a_window_of_nine", u"A^3/8-A", -9, 9, {{-root83, true}, {root83, false}}, 5e-12},
        {"cubic_on_the_standard_window",
         u"A^3/8-A",
         -10,
         10,
         {{-root83, true}, {root83, false}},
         5e-12},
        {"cubic_off_centre", u"A^3-3*A", -7, 13, {{-1, true}, {1, false}}, 1e-12},
        {"sine",
         u"sin(A)",
         -9,
         9,
         {{-2.5 * pi, false},
          {-1.5 * pi, true},
          {-0.5 * pi, false},
          {0.5 * pi, true},
          {1.5 * pi, false},
          {2.5 * pi, true}},
         1e-13},
        {"peak_on_a_grid_sample",
         u"cos(A-1)",
         -10,
         10,
         {{1 - 3 * pi, false},
          {1 - 2 * pi, true},
          {1 - pi, false},
          {1, true},
          {1 + pi, false},
          {1 + 2 * pi, true}},
         2e-13},
        {"least_on_a_grid_sample", u"A^2-2*A+3", -10, 10, {{1, false}}, 3e-13},
        {"beside_failing_samples", u"ln(A)/A", 0, 10, {{std::numbers::e, true}}, 5e-12},
        {"flat_quartic", u"(A-1)^4+2", -10, 10, {{1, false}}, 1e-7},
        // Nearer the window's first sample than its second: the grid alone misses it.
        {"next_to_the_edge",
         u"sin(A)",
         0.5 * pi - 2e-4,
         5,
         {{0.5 * pi, true}, {1.5 * pi, false}},
         5e-12},
        {"on_the_edge_is_not_inside", u"A^2", 0, 5, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionFunction f(c.expression, kRadians);
        const ExtremumScan scan = FindExtrema(f.AsFunction(), c.lo, c.hi);
        ASSERT_EQ(scan.extrema.size(), c.extrema.size());
        for (std::size_t i = 0; i < c.extrema.size(); ++i) {
            EXPECT_NEAR(scan.extrema[i].x, c.extrema[i].first, c.tolerance);
            EXPECT_EQ(scan.extrema[i].maximum, c.extrema[i].second);
        }
    }
}

TEST(FindIntersections, ParabolaAndLine) {
    ExpressionFunction f(u"A^2", kRadians), g(u"A+2", kRadians);
    const IntersectionScan scan = FindIntersections(f.AsFunction(), g.AsFunction(), -10, 10);
    ASSERT_EQ(scan.points.size(), 2u);
    EXPECT_NEAR(scan.points[0].x, -1, 1e-14);
    EXPECT_NEAR(scan.points[0].y, 1, 1e-13);
    EXPECT_NEAR(scan.points[1].x, 2, 1e-14);
    EXPECT_NEAR(scan.points[1].y, 4, 1e-13);
}

}  // namespace
}  // namespace quorvane::analysis

namespace quorvane::analysis {
namespace {

// The places where a root finder is tested hardest, through the engine as the solver finds
// them: roots on grid samples, poles, undefined neighbours, stretches of zeros, dense roots.
TEST(FindRoots, HardPlaces) {
    const double pi = std::numbers::pi;
    struct Case {
        const char* name;
        const char16_t* equation;
        double lo, hi;
        std::vector<double> roots;
        std::vector<double> notListed;                // poles and jumps
        std::vector<std::pair<double, double>> zero;  // stretches where f is zero throughout
        bool whole = false;
    } const cases[] = {
        {"root_on_a_sample", u"cos(A*3.14159265358979)", 0, 2, {0.5, 1.5}, {}, {}},
        {"roots_on_samples_of_the_standard_grid",
         u"sin(A*3.14159265358979/2)",
         -10,
         10,
         {-8, -6, -4, -2, 0, 2, 4, 6, 8},
         {},
         {}},
        {"poles_are_not_roots",
         u"1/sin(A)=1000",
         0,
         10,
         {std::asin(1e-3), pi - std::asin(1e-3), 2 * pi + std::asin(1e-3),
          3 * pi - std::asin(1e-3)},
         {pi, 2 * pi, 3 * pi},
         {}},
        {"beside_where_f_is_undefined", u"ln(A)+7", -1, 1, {std::exp(-7.0)}, {0}, {}},
        {"removable_singularity", u"A*A/A", -1, 1, {0}, {}, {}},
        {"zero_everywhere", u"A-A", -10, 10, {}, {}, {{-10, 10}}, true},
        {"identity", u"sin(A)*sin(A)+cos(A)*cos(A)-1", -10, 10, {}, {}, {{-10, 10}}, true},
        {"zero_on_a_part", u"(A-0.3+abs(A-0.3))/2", -10, 10, {}, {}, {{-10, 0.3}}},
        {"zero_on_a_part_and_a_root", u"(A-0.3-abs(A-0.3))*(A+5)", -10, 10, {-5}, {}, {{0.3, 10}}},
        {"odd_power_is_one_root", u"A^9", -10, 10, {0}, {}, {}},
        {"even_power_touches", u"A^10", -10, 10, {0}, {}, {}},
        {"jump_is_not_a_root", u"abs(A-0.3)/(A-0.3)", -10, 10, {}, {0.3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionFunction f(*EquationAsExpression(c.equation), kRadians);
        const RootScan scan = FindRoots(f.AsFunction(), c.lo, c.hi);
        ASSERT_EQ(scan.roots.size(), c.roots.size());
        for (std::size_t i = 0; i < c.roots.size(); ++i)
            EXPECT_NEAR(scan.roots[i].x, c.roots[i], 1e-12 * std::max(1.0, std::fabs(c.roots[i])));
        for (const double x : c.notListed) {
            for (const Root& root : scan.roots)
                EXPECT_GT(std::fabs(root.x - x), 1e-6) << x;
        }
        ASSERT_EQ(scan.zeroRuns.size(), c.zero.size());
        for (std::size_t i = 0; i < c.zero.size(); ++i) {
            EXPECT_NEAR(scan.zeroRuns[i].lo, c.zero[i].first, 1e-12);
            EXPECT_NEAR(scan.zeroRuns[i].hi, c.zero[i].second, 1e-12);
            EXPECT_EQ(scan.zeroRuns[i].whole, c.whole);
        }
        EXPECT_FALSE(scan.dense);
    }
}

TEST(FindRoots, RootsDenserThanTheGridAreAllFound) {
    ExpressionFunction f(u"sin(A)", kRadians);
    const RootScan scan = FindRoots(f.AsFunction(), -15707, 15707);
    ASSERT_EQ(scan.roots.size(), 9999u);
    for (std::size_t i = 0; i < scan.roots.size(); ++i) {
        const double expected = (static_cast<double>(i) - 4999.0) * std::numbers::pi;
        EXPECT_NEAR(scan.roots[i].x, expected, 1e-11 * std::max(1.0, std::fabs(expected)));
    }
    EXPECT_FALSE(scan.dense);
    // Roots ever closer towards one end: 1/(kπ) for k = 1 to 3183.
    const RealFunction closer = [](double x) { return std::optional(std::sin(1 / x)); };
    const RootScan towards = FindRoots(closer, 1e-4, 1);
    ASSERT_EQ(towards.roots.size(), 3183u);
    for (std::size_t i = 0; i < towards.roots.size(); ++i) {
        const double expected = 1 / (static_cast<double>(3183 - i) * std::numbers::pi);
        EXPECT_NEAR(towards.roots[i].x, expected, 1e-12 * expected);
    }
    EXPECT_FALSE(towards.dense);
}

TEST(FindRoots, SaysSoWhereRootsAreDenserThanItsBound) {
    const RealFunction f = [](double x) -> std::optional<double> {
        if (x == 0.0) return std::nullopt;
        return std::sin(1 / x);
    };
    for (const auto& [lo, hi] : {std::pair{1e-6, 1.0}, std::pair{0.0, 1.0}, std::pair{-1.0, 0.0}}) {
        SCOPED_TRACE(lo);
        const RootScan scan = FindRoots(f, lo, hi);
        EXPECT_TRUE(scan.dense);
        // What it lists is still roots, to what the rounding of x allows where f is that steep.
        for (const Root& root : scan.roots) {
            const double steep = 8 * std::numeric_limits<double>::epsilon() / std::fabs(root.x);
            EXPECT_LT(std::fabs(std::sin(1 / root.x)), 1e-6 + steep) << root.x;
        }
    }
}

// sin(kA) on [-L, L] has its roots at mπ/k for |m| <= kL/π: the scan lists every one of them, or
// says that roots may be missing. Grid steps near a whole number of periods are the hard ones:
// their samples show a slower curve that is not f's.
TEST(FindRoots, EveryRootOfASineOrTheDensityIsSaid) {
    std::mt19937 random(29);
    std::vector<std::pair<double, double>> cases = {{19000, 1}, {25000, 1}, {100000, 1}, {15707, 1},
                                                    {500, 100}, {100, 1},   {9500, 2}};
    std::uniform_real_distribution<double> width(10, 60000), frequency(0.5, 3);
    for (int i = 0; i < 6; ++i)
        cases.emplace_back(width(random), frequency(random));
    for (const auto& [half, k] : cases) {
        SCOPED_TRACE(testing::Message() << "L=" << half << " k=" << k);
        const RealFunction f = [k = k](double x) { return std::optional(std::sin(k * x)); };
        const RootScan scan = FindRoots(f, -half, half);
        const auto expected =
            static_cast<std::size_t>(2 * std::floor(k * half / std::numbers::pi) + 1);
        if (!scan.dense) {
            EXPECT_EQ(scan.roots.size(), expected);
        }
        for (const Root& root : scan.roots) {
            const double m = std::round(k * root.x / std::numbers::pi);
            EXPECT_NEAR(root.x, m * std::numbers::pi / k, 1e-9 * std::max(1.0, std::fabs(root.x)));
        }
    }
}

TEST(FindRoots, AnExpressionTooLongWithAPutInSaysSo) {
    std::u16string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += u"(A)+";
    twelve += u"0-1";
    ExpressionFunction f(twelve, kRadians);
    FindRoots(f.AsFunction(), -10, 10);
    EXPECT_TRUE(f.TooLong());
    ExpressionFunction shorter(u"(A)+(A)-1", kRadians);
    FindRoots(shorter.AsFunction(), -10, 10);
    EXPECT_FALSE(shorter.TooLong());
}

// The roots of a dense grid's sign changes, bisected: the reference the scan is held to.
std::vector<double> ReferenceRoots(const std::function<double(double)>& f, double lo, double hi) {
    std::vector<double> roots;
    const int n = 200000;
    double x0 = lo, y0 = f(lo);
    for (int i = 1; i <= n; ++i) {
        const double x1 = i == n ? hi : lo + (hi - lo) * i / n, y1 = f(x1);
        if (y0 == 0.0) roots.push_back(x0);
        if (std::isfinite(y0) && std::isfinite(y1) && y0 * y1 < 0) {
            double a = x0, b = x1, fa = y0;
            for (int k = 0; k < 100; ++k) {
                const double m = 0.5 * (a + b), fm = f(m);
                if ((fm < 0) == (fa < 0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            roots.push_back(0.5 * (a + b));
        }
        x0 = x1;
        y0 = y1;
    }
    return roots;
}

// Random functions with known roots: polynomials with multiple roots, trigonometric sums whose
// roots fall on grid samples, rational functions with poles. Every root is found, no pole is.
TEST(FindRoots, RandomFunctionsAgreeWithADenseReference) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> place(-9, 9);
    std::uniform_int_distribution<int> count(1, 5), power(1, 3), choice(0, 2);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<std::pair<double, int>> roots;  // with multiplicity
        std::vector<double> poles;
        const int kind = choice(random);
        std::function<double(double)> f;
        if (kind == 0) {
            for (int k = count(random); k > 0; --k)
                roots.emplace_back(place(random), power(random));
            f = [roots](double x) {
                double y = 1;
                for (const auto& [r, m] : roots)
                    y *= std::pow(x - r, m);
                return y;
            };
        } else if (kind == 1) {
            // sin(pi x / p) + a sin(2 pi x / p): zero at every multiple of p, p a whole number of
            // grid steps (0.01).
            const double p = std::uniform_int_distribution<int>(20, 300)(random) / 100.0;
            const double a = std::uniform_real_distribution<double>(-0.45, 0.45)(random);
            f = [p, a](double x) {
                const double t = std::numbers::pi * x / p;
                return std::sin(t) + a * std::sin(2 * t);
            };
            for (int k = static_cast<int>(std::ceil(-10 / p)); k * p <= 10; ++k)
                roots.emplace_back(k * p, 1);
        } else {
            for (int k = count(random); k > 0; --k)
                roots.emplace_back(place(random), 1);
            for (int k = count(random); k > 0; --k)
                poles.push_back(place(random));
            f = [roots, poles](double x) {
                double y = 1;
                for (const auto& root : roots)
                    y *= x - root.first;
                for (const double pole : poles)
                    y /= x - pole;
                return y;
            };
        }
        const RootScan scan = FindRoots([&](double x) { return std::optional(f(x)); }, -10, 10);
        EXPECT_FALSE(scan.dense) << kind;
        // Every root the reference sees (and every touching one, which it does not) is found.
        std::vector<double> expected = ReferenceRoots(f, -10, 10);
        for (const auto& [r, m] : roots) {
            if (m % 2 == 0 && r > -10 && r < 10) expected.push_back(r);
        }
        std::erase_if(expected, [&](double x) {
            return std::any_of(poles.begin(), poles.end(),
                               [&](double pole) { return std::fabs(x - pole) < 1e-6; });
        });
        for (const double x : expected) {
            const bool found =
                std::any_of(scan.roots.begin(), scan.roots.end(),
                            [&](const Root& root) { return std::fabs(root.x - x) < 1e-6; });
            EXPECT_TRUE(found) << "missed " << x;
        }
        // Every root listed is a root: f is small there, beside how it grows around it.
        for (const Root& root : scan.roots) {
            for (const double pole : poles)
                EXPECT_GT(std::fabs(root.x - pole), 1e-6) << "pole " << pole;
            const double near = std::max(std::fabs(f(root.x - 1e-3)), std::fabs(f(root.x + 1e-3)));
            EXPECT_LE(std::fabs(root.residual), 1e-6 * near + 1e-12) << root.x;
        }
    }
}

TEST(FindExtrema, NoTurningPointBesideAPole) {
    struct Case {
        const char* name;
        const char16_t* expression;
        double lo, hi;
        std::vector<std::pair<double, bool>> extrema;  // x, maximum
    } const cases[] = {
        {"double_pole", u"1/(A-0.5)^2", -10, 10, {}},
        {"simple_pole", u"1/(A-3)", -10, 10, {}},
        {"simple_pole_off_grid", u"1/(A-3)", -9.9999999999999, 10.00000001, {}},
        {"pole_of_an_absolute_value", u"abs(1/(A+3))", -10, 10, {}},
        {"cosecant_turns_between_poles",
         u"1/sin(A)",
         -4,
         4,
         {{-std::numbers::pi / 2, true}, {std::numbers::pi / 2, false}}},
        {"removable_singularity_at_the_peak", u"sin(A)/A", -4, 4, {{0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionFunction f(c.expression, kRadians);
        const ExtremumScan scan = FindExtrema(f.AsFunction(), c.lo, c.hi);
        ASSERT_EQ(scan.extrema.size(), c.extrema.size());
        for (std::size_t i = 0; i < c.extrema.size(); ++i) {
            EXPECT_NEAR(scan.extrema[i].x, c.extrema[i].first, 1e-9);
            EXPECT_EQ(scan.extrema[i].maximum, c.extrema[i].second);
        }
    }
}

}  // namespace
}  // namespace quorvane::analysis

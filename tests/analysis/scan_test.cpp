#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

TEST(FindRoots, AJumpIsNotARoot) {
    const RealFunction step = [](double x) { return std::optional(x < 0.3 ? -1.0 : 1.0); };
    EXPECT_TRUE(FindRoots(step, -1, 1).roots.empty());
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

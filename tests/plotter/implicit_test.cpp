#include "plotter/implicit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/utf.h"

namespace quorvane::plotter {
namespace {

const AngleQuestion kRadians = [] { return AngleUnit::Radians; };
const UserWindow kStandard{-20.0 / 3, -5, 40.0 / 3, 10};  // 800 by 600 pixels, 60 a unit
const Extent kPixels{800, 600};

struct ImplicitCase {
    const char* name;
    const char16_t* equation;
    std::function<double(double, double)> f;
    double tolerance;  // |F| at a point of the contour: about |∇F| times a fine cell
};

class ImplicitCurves : public ::testing::TestWithParam<ImplicitCase> {};

// Every end of every segment lies on the curve, to the grid's tolerance.
TEST_P(ImplicitCurves, PointsSatisfyTheEquation) {
    const ImplicitCase& c = GetParam();
    const std::optional<PlotFunction> traced =
        TraceImplicit(c.equation, kStandard, kPixels, kRadians);
    ASSERT_TRUE(traced);
    ASSERT_GT(traced->PointCount, 30);
    int points = 0;
    for (int i = 1; i <= traced->PointCount; ++i) {
        const double x = traced->XValues(i), y = traced->YValues(i);
        if (!SampleDefined(x, y)) continue;
        ++points;
        ASSERT_LT(std::fabs(c.f(x, y)), c.tolerance) << "(" << x << ", " << y << ")";
    }
    EXPECT_GT(points, 20);
    EXPECT_EQ(traced->FunExpr, c.equation);
}

const ImplicitCase kCases[] = {
    {"Ellipse", u"A^2/4+B^2=1", [](double x, double y) { return x * x / 4 + y * y - 1; }, 0.002},
    {"Folium", u"A^3+B^3=3*A*B",
     [](double x, double y) { return x * x * x + y * y * y - 3 * x * y; }, 0.05},
    {"Circle", u"A^2+B^2=4", [](double x, double y) { return x * x + y * y - 4; }, 0.003},
    {"Hyperbola", u"A*B=1", [](double x, double y) { return x * y - 1; }, 0.01},
};
INSTANTIATE_TEST_SUITE_P(Equations, ImplicitCurves, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImplicitCase>& param) {
                             return std::string(param.param.name);
                         });

// A circle of radius 0.1 (six pixels) is closed: every segment end is the end of another segment
// (of an odd number of others where the contour passes a grid node exactly).
TEST(ImplicitCurve, ASmallCircleIsClosed) {
    const std::optional<PlotFunction> traced =
        TraceImplicit(u"A^2+B^2=0.01", kStandard, kPixels, kRadians);
    ASSERT_TRUE(traced);
    std::map<std::pair<long long, long long>, int> ends;
    int segments = 0;
    for (int i = 1; i + 1 <= traced->PointCount; i += 3) {
        ++segments;
        for (int k : {i, i + 1}) {
            const double x = traced->XValues(k), y = traced->YValues(k);
            EXPECT_NEAR(std::hypot(x, y), 0.1, 0.002);
            ++ends[{std::llround(x * 1e9), std::llround(y * 1e9)}];
        }
    }
    EXPECT_GE(segments, 12);
    for (const auto& [at, count] : ends)
        EXPECT_TRUE(count >= 2 && count % 2 == 0) << at.first << ", " << at.second << ": " << count;
}

TEST(ImplicitCurve, NowhereOnTheWindowIsNothing) {
    EXPECT_FALSE(TraceImplicit(u"A^2+B^2=-1", kStandard, kPixels, kRadians));
    EXPECT_FALSE(TraceImplicit(u"A^2+B^2=1", kStandard, {0, 0}, kRadians));
}

TEST(ImplicitCurve, TheVariableBOnlyInTheEquation) {
    EXPECT_EQ(ToUtf8(ImplicitDifference(u"A^2+B^2=1")), "(A^2+B^2)-(1)");
    EXPECT_EQ(ToUtf8(ImplicitDifference(u"A-B")), "A-B");
    EXPECT_EQ(ToUtf8(WithB(u"A*B+B", -0.5)), "A*(-0.5)+(-0.5)");
}

}  // namespace
}  // namespace quorvane::plotter

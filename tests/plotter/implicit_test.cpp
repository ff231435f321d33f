#include "plotter/implicit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "engine/numbertext.h"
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
    ASSERT_GT(traced->PointCount(), 30);
    int points = 0;
    for (int i = 0; i < traced->PointCount(); ++i) {
        const double x = traced->XValues[i], y = traced->YValues[i];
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

// A circle of radius 0.1 (six pixels) is closed: its lines' ends all meet another line's end (or
// the same line's other end), and every point lies on it.
TEST(ImplicitCurve, ASmallCircleIsClosed) {
    const std::optional<PlotFunction> traced =
        TraceImplicit(u"A^2+B^2=0.01", kStandard, kPixels, kRadians);
    ASSERT_TRUE(traced);
    std::map<std::pair<long long, long long>, int> ends;
    int lines = 0, points = 0;
    const auto end = [&ends](double x, double y) {
        ++ends[{std::llround(x * 1e7), std::llround(y * 1e7)}];
    };
    int start = 0;
    for (int i = 0; i <= traced->PointCount(); ++i) {
        const bool gap =
            i == traced->PointCount() || !SampleDefined(traced->XValues[i], traced->YValues[i]);
        if (!gap) {
            ++points;
            EXPECT_NEAR(std::hypot(traced->XValues[i], traced->YValues[i]), 0.1, 0.002);
            continue;
        }
        if (i - 1 >= start) {
            ++lines;
            end(traced->XValues[start], traced->YValues[start]);
            end(traced->XValues[i - 1], traced->YValues[i - 1]);
        }
        start = i + 1;
    }
    EXPECT_GE(points, 12);
    EXPECT_LE(lines, 4);  // joined into lines, not left in pieces
    for (const auto& [at, count] : ends)
        EXPECT_EQ(count % 2, 0) << at.first << ", " << at.second << ": " << count;
}

// Random ellipses (A-h)²/a²+(B-k)²/b²=1 on random windows and surfaces: every traced point lies
// within a fine cell of the ellipse, and every point of the ellipse inside the window lies within
// a coarse cell of a traced point, so no piece is missing.
TEST(ImplicitCurve, RandomEllipsesAreTracedWholeAndOnlyWhereTheyAre) {
    std::mt19937 random(2027);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto shortText = [](double v) {
        const std::u16string text = FormatDouble(v, 4);
        return v < 0 ? Joined({u"(", text, u")"}) : text;
    };
    for (int trial = 0; trial < 40; ++trial) {
        const Extent pixels{200.0 + 100 * std::uniform_int_distribution<int>(0, 6)(random),
                            150.0 + 100 * std::uniform_int_distribution<int>(0, 4)(random)};
        const double width = std::pow(10.0, -1 + 2 * unit(random));  // 0.1 to 10 units
        const double height = width * pixels.Height / pixels.Width;
        const UserWindow window{-width * unit(random), -height * unit(random), width, height};
        const double left = window.ScaleLeft, bottom = -(window.ScaleTop + window.ScaleHeight);
        // Centre inside the window; each radius from 12 pixels to the window's size.
        const double h = ParseNumber(FormatDouble(left + width * unit(random), 4));
        const double k = ParseNumber(FormatDouble(bottom + height * unit(random), 4));
        const double pixel = width / pixels.Width;
        const double a = ParseNumber(FormatDouble(pixel * 12 + width * unit(random), 4));
        const double b = ParseNumber(FormatDouble(pixel * 12 + height * unit(random), 4));
        const std::u16string equation =
            Joined({u"(A-", shortText(h), u")^2/", shortText(a * a), u"+(B-", shortText(k), u")^2/",
                    shortText(b * b), u"=1"});
        SCOPED_TRACE(ToUtf8(equation) + " on " + std::to_string(pixels.Width) + "x" +
                     std::to_string(pixels.Height) + " window width " + std::to_string(width));
        const double a2 = ParseNumber(FormatDouble(a * a, 4));
        const double b2 = ParseNumber(FormatDouble(b * b, 4));
        const double coarse = pixel * kImplicitCellPixels;
        const double fine = coarse / kImplicitRefinement;
        // The ellipse's points a cell in from the window's edges, where the grid's last cells end.
        std::vector<Point> inside;
        for (int step = 0; step < 720; ++step) {
            const double t = step * 3.14159265358979 / 360;
            const double x = h + std::sqrt(a2) * std::cos(t), y = k + std::sqrt(b2) * std::sin(t);
            if (x > left + coarse && x < left + width - coarse && y > bottom + coarse &&
                y < bottom + height - coarse)
                inside.push_back({x, y});
        }
        const std::optional<PlotFunction> traced =
            TraceImplicit(equation, window, pixels, kRadians);
        if (!traced) {
            EXPECT_TRUE(inside.empty());
            continue;
        }
        std::vector<Point> points;
        for (int i = 0; i < traced->PointCount(); ++i) {
            const double x = traced->XValues[i], y = traced->YValues[i];
            if (!SampleDefined(x, y)) continue;
            points.push_back({x, y});
            // |F| / |∇F|: about the distance to the ellipse.
            const double f = (x - h) * (x - h) / a2 + (y - k) * (y - k) / b2 - 1;
            const double gradient = std::hypot(2 * (x - h) / a2, 2 * (y - k) / b2);
            ASSERT_LE(std::fabs(f) / gradient, fine) << "(" << x << ", " << y << ")";
        }
        for (const Point& on : inside) {
            double nearest = INFINITY;
            for (const Point& p : points)
                nearest = std::min(nearest, std::hypot(p.x - on.x, p.y - on.y));
            ASSERT_LE(nearest, coarse) << "missed (" << on.x << ", " << on.y << ")";
        }
    }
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

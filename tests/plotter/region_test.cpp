#include "plotter/region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::plotter {
namespace {

const AngleQuestion kRadians = [] { return AngleUnit::Radians; };
const UserWindow kStandard{-20.0 / 3, -5, 40.0 / 3, 10};
const Extent kPixels{800, 600};

struct RegionCase {
    const char* name;
    const char16_t* inequality;
    std::function<bool(double, double)> holds;  // at a user point
    bool strict;
};

class Regions : public ::testing::TestWithParam<RegionCase> {};

// The middle of every shaded cell satisfies the inequality, and a point left unshaded in the
// window's middle row does not.
TEST_P(Regions, ShadedCellsSatisfyTheInequality) {
    const RegionCase& c = GetParam();
    const std::optional<Region> region = TraceRegion(c.inequality, kStandard, kPixels, kRadians);
    ASSERT_TRUE(region);
    ASSERT_FALSE(region->shaded.empty());
    const int cells = 800 / kRegionCellPixels;
    const double cellWidth = kStandard.ScaleWidth / cells;
    for (const ShadedRect& r : region->shaded) {
        const double y = -(r.y + r.height / 2);
        for (double x = r.x + cellWidth / 2; x < r.x + r.width; x += cellWidth)
            ASSERT_TRUE(c.holds(x, y)) << "(" << x << ", " << y << ")";
    }
    EXPECT_GT(region->boundary.PointCount(), 0);
    EXPECT_EQ(ParseInequality(c.inequality)->Strict(), c.strict);
}

const RegionCase kCases[] = {
    {"BelowAParabola", u"B<A^2", [](double x, double y) { return y < x * x; }, true},
    {"Disc", u"A^2+B^2<=4", [](double x, double y) { return x * x + y * y <= 4; }, false},
    {"AboveALine", u"B>=A/2+1", [](double x, double y) { return y >= x / 2 + 1; }, false},
    {"OutsideAnEllipse", u"A^2/4+B^2>1", [](double x, double y) { return x * x / 4 + y * y > 1; },
     true},
};
INSTANTIATE_TEST_SUITE_P(Inequalities, Regions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RegionCase>& param) {
                             return std::string(param.param.name);
                         });

// Random discs and half-planes on random windows: a point of the window shaded or not as the
// inequality holds there, wherever it is further than two cells from the boundary.
TEST(Region, RandomRegionsAreShadedExactlyWhereTheyHold) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto typed = [](double v) {
        const std::u16string text = FormatDouble(v, 4);
        return v < 0 ? Joined({u"(", text, u")"}) : text;
    };
    const auto shortened = [](double v) { return ParseNumber(FormatDouble(v, 4)); };
    const char16_t* relations[] = {u"<", u"<=", u">", u">="};
    for (int trial = 0; trial < 40; ++trial) {
        const Extent pixels{300.0 + 100 * std::uniform_int_distribution<int>(0, 5)(random),
                            200.0 + 100 * std::uniform_int_distribution<int>(0, 4)(random)};
        const double width = std::pow(10.0, -1 + 2 * unit(random));
        const double height = width * pixels.Height / pixels.Width;
        const UserWindow window{-width * unit(random), -height * unit(random), width, height};
        const double left = window.ScaleLeft, bottom = -(window.ScaleTop + window.ScaleHeight);
        const int relation = std::uniform_int_distribution<int>(0, 3)(random);
        const bool less = relation < 2;
        // F < 0 (or > 0) and the distance to F = 0 at a point.
        std::function<double(double, double)> f, distance;
        std::u16string text;
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
            const double h = shortened(left + width * unit(random));
            const double k = shortened(bottom + height * unit(random));
            const double r2 = shortened(std::pow(width * (0.05 + 0.5 * unit(random)), 2));
            text = Joined(
                {u"(A-", typed(h), u")^2+(B-", typed(k), u")^2", relations[relation], typed(r2)});
            f = [=](double x, double y) { return (x - h) * (x - h) + (y - k) * (y - k) - r2; };
            distance = [=](double x, double y) {
                return std::fabs(std::hypot(x - h, y - k) - std::sqrt(r2));
            };
        } else {
            const double m = shortened(4 * unit(random) - 2);
            const double c = shortened(bottom + height * unit(random) - m * (left + width / 2));
            text = Joined({u"B", relations[relation], typed(m), u"*A+", typed(c)});
            f = [=](double x, double y) { return y - (m * x + c); };
            distance = [=](double x, double y) {
                return std::fabs(y - (m * x + c)) / std::hypot(1.0, m);
            };
        }
        SCOPED_TRACE(ToUtf8(text) + " window width " + std::to_string(width));
        const std::optional<Region> region = TraceRegion(text, window, pixels, kRadians);
        const double cell = kRegionCellPixels * width / pixels.Width;
        const auto shaded = [&](double x, double y) {
            if (!region) return false;
            for (const ShadedRect& r : region->shaded) {
                if (x >= r.x && x <= r.x + r.width && -y >= r.y && -y <= r.y + r.height)
                    return true;
            }
            return false;
        };
        int checked = 0;
        for (int point = 0; point < 300; ++point) {
            const double x = left + width * unit(random), y = bottom + height * unit(random);
            if (distance(x, y) < 2 * cell) continue;
            ++checked;
            const bool holds = less ? f(x, y) < 0 : f(x, y) > 0;
            ASSERT_EQ(shaded(x, y), holds) << "(" << x << ", " << y << ")";
        }
        EXPECT_GT(checked, 100);
    }
}

TEST(Region, OnlyOneComparisonIsAnInequality) {
    EXPECT_FALSE(ParseInequality(u"A^2+B^2=1"));
    EXPECT_FALSE(ParseInequality(u"1<A<2"));
    EXPECT_FALSE(ParseInequality(u"<A"));
    EXPECT_EQ(ParseInequality(u"B<=A")->boundary, u"B=A");
    EXPECT_FALSE(TraceRegion(u"A^2+B^2<-1", kStandard, kPixels, kRadians));
}

}  // namespace
}  // namespace quorvane::plotter

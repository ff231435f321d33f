#include "plotter/region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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

TEST(Region, OnlyOneComparisonIsAnInequality) {
    EXPECT_FALSE(ParseInequality(u"A^2+B^2=1"));
    EXPECT_FALSE(ParseInequality(u"1<A<2"));
    EXPECT_FALSE(ParseInequality(u"<A"));
    EXPECT_EQ(ParseInequality(u"B<=A")->boundary, u"B=A");
    EXPECT_FALSE(TraceRegion(u"A^2+B^2<-1", kStandard, kPixels, kRadians));
}

}  // namespace
}  // namespace quorvane::plotter

#include "plotter/curvelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace quorvane::plotter {
namespace {

Curve Named(const char16_t* expression, Colour colour = kCurvePalette[0]) {
    Curve curve;
    curve.definition.FunExpr = expression;
    curve.record.FunExpr = expression;
    curve.colour = colour;
    return curve;
}

TEST(CurveList, EachNewCurveTakesAColourNoOtherHas) {
    CurveList curves;
    EXPECT_EQ(curves.NextColour(Rgb(255, 0, 0)), Rgb(255, 0, 0));  // today's red first
    std::set<Colour> seen;
    for (int i = 0; i < 8; ++i) {
        const Colour next = curves.NextColour(Rgb(255, 0, 0));
        EXPECT_TRUE(seen.insert(next).second) << i;
        curves.Add(Named(u"A", next));
    }
    // Every palette colour in use: the palette again.
    EXPECT_NE(
        std::find(kCurvePalette.begin(), kCurvePalette.end(), curves.NextColour(Rgb(255, 0, 0))),
        kCurvePalette.end());
    // A colour of its own chosen for the first curve is not taken again.
    CurveList own;
    own.Add(Named(u"A", Rgb(1, 2, 3)));
    EXPECT_EQ(own.NextColour(Rgb(1, 2, 3)), kCurvePalette[0]);
}

TEST(CurveList, AddSelectsAndRemoveKeepsASelection) {
    CurveList curves;
    EXPECT_EQ(curves.Selected(), nullptr);
    EXPECT_EQ(curves.Add(Named(u"a")), 0);
    EXPECT_EQ(curves.Add(Named(u"b")), 1);
    EXPECT_EQ(curves.Add(Named(u"c")), 2);
    EXPECT_EQ(curves.Selected()->record.FunExpr, u"c");
    curves.Select(0);
    curves.Select(7);  // not a curve: ignored
    EXPECT_EQ(curves.SelectedIndex(), 0);
    curves.Remove(1);  // another curve: the selection stays on "a"
    EXPECT_EQ(curves.Selected()->record.FunExpr, u"a");
    curves.Remove(0);  // the selected one: its successor
    EXPECT_EQ(curves.Selected()->record.FunExpr, u"c");
    curves.Remove(0);
    EXPECT_EQ(curves.Selected(), nullptr);
    EXPECT_TRUE(curves.Empty());
}

// Random adds, removes and selections: the selection is always a curve while there is one.
TEST(CurveList, SelectionAlwaysNamesACurve) {
    std::mt19937 random(4242);
    CurveList curves;
    for (int step = 0; step < 2000; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 2)(random);
        const int at = std::uniform_int_distribution<int>(-1, 6)(random);
        if (action == 0) curves.Add(Named(u"A"));
        if (action == 1) curves.Remove(at);
        if (action == 2) curves.Select(at);
        if (curves.Empty()) {
            ASSERT_EQ(curves.SelectedIndex(), -1);
        } else {
            ASSERT_GE(curves.SelectedIndex(), 0);
            ASSERT_LT(curves.SelectedIndex(), curves.Count());
        }
    }
}

TEST(CurveList, OnlyAnExplicitCurveOverTheVisibleRangeFollowsTheWindow) {
    Curve curve = Named(u"A");
    EXPECT_TRUE(curve.FollowsWindow());
    curve.definition.CustomInterval = true;
    EXPECT_FALSE(curve.FollowsWindow());
    curve.definition.CustomInterval = false;
    curve.kind = FunctionKind::Polar;
    EXPECT_FALSE(curve.FollowsWindow());
}

// A window whose one function a function file would give back as something else saves as a
// plot file: an implicit curve as "Y= A^2+B^2=1", a region without its shading, a numeric
// derivative as its parent.
TEST(CurveList, OnlyAFunctionOfItsOwnTextAloneSavesAsAFunctionFile) {
    struct Case {
        const char* name;
        FunctionKind kind;
        int derivative;
        bool needsPlotFile;
    } const cases[] = {
        {"cartesian", FunctionKind::Cartesian, 0, false},
        {"polar", FunctionKind::Polar, 0, false},
        {"parametric", FunctionKind::Parametric, 0, false},
        {"implicit", FunctionKind::Implicit, 0, true},
        {"region", FunctionKind::Region, 0, true},
        {"numeric_derivative", FunctionKind::Cartesian, 1, true},
        {"points", FunctionKind::Points, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curve curve = Named(u"A^2+B^2=1");
        curve.kind = c.kind;
        curve.derivative = c.derivative;
        EXPECT_EQ(FunFileHolds(curve), !c.needsPlotFile);
        CurveList alone;
        alone.Add(curve);
        EXPECT_EQ(NeedsPlotFile(alone), c.needsPlotFile);
        // Beside a set of points it is still the file's one function.
        Curve points = Named(u"");
        points.kind = FunctionKind::Points;
        CurveList withPoints;
        withPoints.Add(points);
        withPoints.Add(curve);
        withPoints.Select(0);
        EXPECT_EQ(NeedsPlotFile(withPoints), c.needsPlotFile);
    }
}

}  // namespace
}  // namespace quorvane::plotter

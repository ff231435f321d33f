#include "plotter/readout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/utf.h"

namespace quorvane::plotter {
namespace {

struct Case {
    const char* name;
    float X, Y;  // surface units: the user point is (X, -Y)
    bool polar;
    AngleUnit unit;
    const char* first;
    const char* second;  // null: the label keeps its text
};

// clang-format off
const Case kCases[] = {
    {"CartesianFlipsY", 1.5f, -2.25f, false, AngleUnit::Radians, "X=1.5", "Y=2.25"},
    {"CartesianInSinglePrecision", 0.1f, 1.0f / 3.0f, false, AngleUnit::Degrees, "X=0.1", "Y=-0.3333333"},
    {"CartesianOriginHasNoMinusZero", 0.0f, 0.0f, false, AngleUnit::Radians, "X=0", "Y=0"},
    {"PolarSecondQuadrantDegrees", -1.0f, -1.0f, true, AngleUnit::Degrees, "p=1.4142135623731", "θ=135°"},
    {"PolarFourthQuadrantRadians", 1.0f, 1.0f, true, AngleUnit::Radians, "p=1.4142135623731", "θ=5.49778714378213"},
    {"PolarFirstQuadrantDegrees", 1.0f, -1.0f, true, AngleUnit::Degrees, "p=1.4142135623731", "θ=45°"},
    {"PolarThirdQuadrantDegrees", -1.0f, 1.0f, true, AngleUnit::Degrees, "p=1.4142135623731", "θ=225°"},
    {"PolarFourthQuadrantDegrees", 1.0f, 1.0f, true, AngleUnit::Degrees, "p=1.4142135623731", "θ=315°"},
    {"PolarOnPositiveXAxis", 2.0f, 0.0f, true, AngleUnit::Radians, "p=2", nullptr},
    {"PolarOnNegativeXAxis", -3.0f, 0.0f, true, AngleUnit::Degrees, "p=3", nullptr},
    {"PolarOnYAxis", 0.0f, -4.0f, true, AngleUnit::Degrees, "p=4", nullptr},
    {"PolarSecondQuadrantGradians", -1.0f, -1.0f, true, AngleUnit::Gradians, "p=1.4142135623731", "θ=150梯度"},
    {"PolarFourthQuadrantGradians", 1.0f, 1.0f, true, AngleUnit::Gradians, "p=1.4142135623731", "θ=350梯度"},
    {"CartesianIgnoresTheUnit", 1.5f, -2.25f, false, AngleUnit::Gradians, "X=1.5", "Y=2.25"},
};
// clang-format on

TEST(PointerReadout, TextsAtKnownPoints) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const PointerReadout readout = ReadPointer(c.X, c.Y, c.polar, c.unit);
        EXPECT_EQ(ToUtf8(readout.first), c.first);
        if (c.second == nullptr) {
            EXPECT_FALSE(readout.second.has_value()) << ToUtf8(*readout.second);
        } else {
            ASSERT_TRUE(readout.second.has_value());
            EXPECT_EQ(ToUtf8(*readout.second), c.second);
        }
    }
}

TEST(PointerReadout, APointWhereTheFunctionIsUndefinedReadsSo) {
    const PointerReadout cartesian = ReadPoint(-2, std::nan(""), false, AngleUnit::Radians);
    EXPECT_EQ(ToUtf8(cartesian.first), "X=-2");
    EXPECT_EQ(ToUtf8(*cartesian.second), "Y=无定义");
    const PointerReadout polar = ReadPoint(std::nan(""), std::nan(""), true, AngleUnit::Degrees);
    EXPECT_EQ(ToUtf8(polar.first), "p=无定义");
    EXPECT_EQ(ToUtf8(*polar.second), "θ=无定义");
}

TEST(PointerReadout, AngleStaysInOneTurn) {
    for (float X : {-5.0f, -0.01f, 0.01f, 7.0f}) {
        for (float Y : {-3.0f, -0.02f, 0.02f, 9.0f}) {
            const PointerReadout deg = ReadPointer(X, Y, true, AngleUnit::Degrees);
            ASSERT_TRUE(deg.second.has_value());
            const std::string text = ToUtf8(*deg.second);
            const double value = std::stod(text.substr(std::string("θ=").size()));
            EXPECT_GT(value, 0.0) << text;
            EXPECT_LT(value, 360.0) << text;
        }
    }
}

}  // namespace
}  // namespace quorvane::plotter

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "analysis/expressionfunction.h"
#include "analysis/problems.h"
#include "analysis/resultlines.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/support/randomexpression.h"

namespace quorvane::analysis {
namespace {

TEST(EquationAsExpression, SidesAndMistakes) {
    EXPECT_EQ(EquationAsExpression(u"A^2=2"), u"(A^2)-(2)");
    EXPECT_EQ(EquationAsExpression(u"A-1"), u"A-1");
    EXPECT_FALSE(EquationAsExpression(u"A=1=2"));
    EXPECT_FALSE(EquationAsExpression(u"=2"));
    EXPECT_FALSE(EquationAsExpression(u"A= "));
    EXPECT_FALSE(EquationAsExpression(u"  "));
}

TEST(ExpressionFunction, SubstitutesAsThePlotterDoes) {
    ExpressionFunction f(u"A*A-A", [] { return AngleUnit::Radians; });
    EXPECT_EQ(f(3), 6.0);
    // A negative value is bracketed, so "-2" squares to 4 rather than becoming a subtraction.
    EXPECT_EQ(f(-2), 6.0);
    ExpressionFunction ln(u"ln(A)", [] { return AngleUnit::Radians; });
    EXPECT_FALSE(ln(-1));
    ExpressionFunction degrees(u"sin(A)", [] { return AngleUnit::Degrees; });
    EXPECT_EQ(degrees(90), 1.0);
}

TEST(ExpressionFunction, GivesWhatTheTextEngineGivesForTheSubstitutedText) {
    const char16_t* expressions[] = {
        u"sin(A)*A^2+ln(abs(A)+1)",
        u"ln(A)",
        u"1/A",
        u"A!",
        u"-A^2",
        u"2^-A",
        u"tan(A)",
        u"sin(A)/(A-1)",
        u"(A-1)^2",
        u"arcsin(A)",
        u"arccos(A)",
        u"A^0.5",
        u"Ax1/2",
        u"log(A-1)",
        u"8x1/yA",
    };
    // Around 1, the edge of the arcsine's domain, as its 15-digit texts.
    const double xs[] = {-2.5,
                         -1,
                         0,
                         0.5,
                         1,
                         1.5707963267949,
                         3,
                         90,
                         1E-20,
                         -7.3E+15,
                         1.00000000000001,
                         -1.00000000000001};
    for (const AngleUnit unit : {AngleUnit::Radians, AngleUnit::Degrees}) {
        const AngleQuestion question = [unit] { return unit; };
        for (const char16_t* expression : expressions) {
            ExpressionFunction f(expression, question);
            for (const double x : xs) {
                std::u16string text;
                for (const char16_t* c = expression; *c != 0; ++c) {
                    if (*c == u'A') {
                        text += u'(';
                        text += FormatDouble(x);
                        text += u')';
                    } else {
                        text += *c;
                    }
                }
                EXPECT_EQ(f(x), EvaluateNumber(text, question))
                    << ToUtf8(text) << (unit == AngleUnit::Degrees ? " in degrees" : "");
            }
        }
    }
}

// Random nested texts of every operation at random points in either unit: the compiled form
// and its domains give what the text engine gives for the substituted text, undefined included.
TEST(ExpressionFunction, RandomTextsGiveWhatTheTextEngineGives) {
    std::mt19937 random(2929);
    std::uniform_real_distribution<double> place(-20, 20);
    for (int trial = 0; trial < 300; ++trial) {
        const std::u16string expression = testing::RandomExpression(random);
        const AngleUnit unit = trial % 2 == 0 ? AngleUnit::Radians : AngleUnit::Degrees;
        const AngleQuestion question = [unit] { return unit; };
        ExpressionFunction f(expression, question);
        for (int k = 0; k < 20; ++k) {
            // Whole numbers and halves too, where poles and domain edges lie.
            const double x = k % 3 == 0 ? std::round(place(random) * 2) / 2 : place(random);
            std::u16string text;
            for (const char16_t c : expression) {
                if (c == u'A') {
                    text += u'(';
                    text += FormatDouble(x);
                    text += u')';
                } else {
                    text += c;
                }
            }
            ASSERT_EQ(f(x), EvaluateNumber(text, question))
                << ToUtf8(text) << (unit == AngleUnit::Degrees ? " in degrees" : "");
        }
    }
}

TEST(ExpressionFunction, ATextOverTheLengthLimitIsAFailedSample) {
    std::u16string expression = u"A";
    for (int i = 0; i < 40; ++i)
        expression += u"+A";
    ExpressionFunction f(expression, [] { return AngleUnit::Radians; });
    EXPECT_TRUE(f(1));
    EXPECT_FALSE(f(1.23456789012345));
}

// Values are remembered by the 15-digit text of x: steps a few units of the last place apart
// share a value only when they share that text.
TEST(ExpressionFunction, NeighbouringStepsShareAValueOnlyWithinOneText) {
    ExpressionFunction f(u"A*3", [] { return AngleUnit::Radians; });
    const double below = 1.000000000000004, above = 1.000000000000006;  // either side of ...005
    EXPECT_EQ(f(below), 3.0);
    EXPECT_EQ(f(above), 3.00000000000003);
    EXPECT_EQ(f(std::nextafter(below, 0.0)), 3.0);
    EXPECT_EQ(f(below), 3.0);
    EXPECT_EQ(f(-below), -3.0);
    EXPECT_EQ(f(0.0), 0.0);
    EXPECT_EQ(f(-0.0), 0.0);
}

TEST(ResultLines, RootsAndPointsOfInterest) {
    EXPECT_EQ(ToUtf8(RootLine(1, {1.4142135623731, -4.44089209850063e-16, false})),
              "x1 = 1.4142135623731    f = -4.44E-16");
    EXPECT_EQ(ToUtf8(RootLine(2, {1, 0, true})), "x2 = 1    f = 0（重根）");
    EXPECT_EQ(ToUtf8(ZeroLine({1.4142135623731, 0, false})), "零点 x=1.4142135623731");
    EXPECT_EQ(ToUtf8(ExtremumLine({1, -2, false})), "极小值 (1, -2)");
    EXPECT_EQ(ToUtf8(IntersectionLine({-1, 1})), "交点 (-1, 1)");
    EXPECT_EQ(ToUtf8(Describe(Problem::NoRealRoot)), "区间内没有找到实根");
}

TEST(ResultLines, TheValueALineCopies) {
    EXPECT_EQ(LineValue(u"x1 = 1.4142135623731    f = -4.44E-16"), u"1.4142135623731");
    EXPECT_EQ(LineValue(u"x2 = 1（2重根）"), u"1");
    EXPECT_EQ(LineValue(u"x3 = -0.5 + 0.866025403784439i"), u"-0.5 + 0.866025403784439i");
    EXPECT_EQ(LineValue(u"x1 = 1/3 ≈ 0.333333333333333"), u"1/3");
}

}  // namespace
}  // namespace quorvane::analysis

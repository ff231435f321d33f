#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/expressionfunction.h"
#include "analysis/integral.h"

namespace quorvane::analysis {
namespace {

const AngleQuestion kRadians = [] { return AngleUnit::Radians; };

TEST(Integrate, KnownIntegrals) {
    struct Case {
        const char* name;
        const char16_t* expression;
        double a, b, value;
    } const cases[] = {
        {"sine_over_half_a_turn", u"sin(A)", 0, 3.14159265358979, 2.0},
        {"polynomial", u"3*A^2", 0, 2, 8.0},
        {"reversed_bounds", u"3*A^2", 2, 0, -8.0},
        {"arctangent_derivative", u"1/(1+A^2)", 0, 1, std::numbers::pi / 4},
        {"square_root_at_the_bound", u"A^0.5", 0, 1, 2.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpressionFunction f(c.expression, kRadians);
        const Integral integral = Integrate(f.AsFunction(), c.a, c.b);
        ASSERT_FALSE(integral.problem);
        EXPECT_NEAR(integral.value, c.value, 1e-12 * std::fabs(c.value));
        EXPECT_LE(integral.error, 1e-11 * std::fabs(c.value));
    }
}

TEST(Integrate, APoleOrAJumpIsReportedNotIntegrated) {
    ExpressionFunction tan(u"tan(A)", kRadians);
    const Integral pole = Integrate(tan.AsFunction(), 0, 2);
    ASSERT_EQ(pole.problem, Problem::Discontinuity);
    EXPECT_NEAR(pole.where, std::numbers::pi / 2, 1e-6);

    const Integral jump =
        Integrate([](double x) { return std::optional(x < 0.3 ? 0.0 : 1.0); }, 0, 1);
    ASSERT_EQ(jump.problem, Problem::Discontinuity);
    EXPECT_NEAR(jump.where, 0.3, 1e-6);
}

TEST(Integrate, AFailingSampleIsReported) {
    ExpressionFunction ln(u"ln(A)", kRadians);
    const Integral integral = Integrate(ln.AsFunction(), -1, 1);
    EXPECT_EQ(integral.problem, Problem::IntegralFailed);
    EXPECT_LE(integral.where, 0.0);
}

}  // namespace
}  // namespace quorvane::analysis

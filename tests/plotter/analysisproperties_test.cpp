// The analysis of a curve checked against what its text is known to hold, over random curves
// (fixed seeds) typed as the user types them and evaluated by the engine: the zeros of products
// over products, the turning points of antiderivatives of products, the crossings of a curve
// with a line through chosen points, the integrals of polynomials. The numbers have four digits,
// so the text with A put in stays within the engine's 255 characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "plotter/pointsofinterest.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

// The standard window of a 4:3 surface.
constexpr double kLeft = -20.0 / 3;
constexpr double kRight = 20.0 / 3;

// A number as the user types it: bracketed when negative.
std::u16string Typed(double value) {
    const std::u16string text = FormatDouble(value);
    return value < 0 ? Joined({u"(", text, u")"}) : text;
}

// "(A-(r1))*(A-(r2))*…" for the values given.
std::u16string Product(const std::vector<double>& values) {
    std::u16string text;
    for (const double v : values) {
        if (!text.empty()) text += u"*";
        text += Joined({u"(A-", Typed(v), u")"});
    }
    return text.empty() ? u"1" : text;
}

// Four significant digits.
double Short(double value) {
    return ParseNumber(FormatDouble(value, 4));
}

// Values apart from each other and from the window's edges by at least `apart`, so the finder's
// answers can be matched to them one to one.
std::vector<double> Spread(std::mt19937& random, int count, double apart, double lo, double hi) {
    std::uniform_real_distribution<double> place(lo, hi);
    std::vector<double> values;
    while (static_cast<int>(values.size()) < count) {
        const double v = Short(place(random));
        if (std::all_of(values.begin(), values.end(),
                        [&](double w) { return std::fabs(v - w) >= apart; }))
            values.push_back(v);
    }
    std::sort(values.begin(), values.end());
    return values;
}

class AnalysisProperties : public ::testing::Test {
  protected:
    analysis::ExpressionFunction& F(const std::u16string& expression) {
        functions.push_back(std::make_unique<analysis::ExpressionFunction>(
            expression, [] { return AngleUnit::Radians; }));
        return *functions.back();
    }
    std::vector<std::unique_ptr<analysis::ExpressionFunction>> functions;
    testing::RecordingSink sink;
};

// Zeros of (A-r1)…(A-rn)/((A-p1)…(A-pm)): every r in the window is listed, and every listed zero
// is one of them, f small there beside its values around it, never a pole.
TEST_F(AnalysisProperties, ZerosOfRationalCurvesAreTheirNumeratorsRootsAndNoPole) {
    std::mt19937 random(30);
    for (int trial = 0; trial < 60; ++trial) {
        const int roots = std::uniform_int_distribution<int>(1, 3)(random);
        const int poles = std::uniform_int_distribution<int>(0, 2)(random);
        const std::vector<double> all =
            Spread(random, roots + poles, 0.05, kLeft + 0.05, kRight - 0.05);
        std::vector<double> r, p;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Shuffled into roots and poles.
            (std::uniform_int_distribution<int>(0, roots + poles - 1)(random) < roots &&
                     static_cast<int>(r.size()) < roots
                 ? r
                 : (static_cast<int>(p.size()) < poles ? p : r))
                .push_back(all[i]);
        }
        const std::u16string text =
            p.empty() ? Product(r) : Joined({u"(", Product(r), u")/(", Product(p), u")"});
        SCOPED_TRACE(ToUtf8(text));
        analysis::ExpressionFunction& f = F(text);
        const std::optional<Findings> found = FindZeros(f.AsFunction(), kLeft, kRight, sink);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->marks.points.size(), r.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            const double x = found->marks.points[i].at.x;
            EXPECT_NEAR(x, r[i], 1e-9 * std::max(1.0, std::fabs(r[i])));
            for (const double pole : p)
                EXPECT_GT(std::fabs(x - pole), 1e-3) << "a pole listed as a zero";
            const std::optional<double> at = f.AsFunction()(x);
            ASSERT_TRUE(at);
            const double around = std::max(std::fabs(f.AsFunction()(x - 1e-3).value_or(0)),
                                           std::fabs(f.AsFunction()(x + 1e-3).value_or(0)));
            EXPECT_LE(std::fabs(*at), 1e-9 * around + 1e-300);
        }
        EXPECT_TRUE(sink.messages.empty());
    }
}

// f = k∫(A-a)(A-b)(A-c): turning points at a, b and c and nowhere else, a maximum where f′ goes
// from + to -, the y listed f there.
TEST_F(AnalysisProperties, TurningPointsOfAnAntiderivativeAreTheRootsOfItsSlope) {
    std::mt19937 random(3030);
    for (int trial = 0; trial < 40; ++trial) {
        const int count = std::uniform_int_distribution<int>(2, 3)(random);
        const std::vector<double> c = Spread(random, count, 0.5, kLeft + 0.3, kRight - 0.3);
        const double k = std::uniform_int_distribution<int>(0, 1)(random) != 0 ? 0.5 : -0.25;
        // The antiderivative of k(A-c1)(A-c2)[(A-c3)], from the elementary symmetric sums.
        std::u16string text;
        if (count == 2) {
            text = Joined({Typed(k / 3), u"*A^3-", Typed(k * (c[0] + c[1]) / 2), u"*A^2+",
                           Typed(k * c[0] * c[1]), u"*A"});
        } else {
            const double e1 = c[0] + c[1] + c[2];
            const double e2 = c[0] * c[1] + c[1] * c[2] + c[0] * c[2];
            const double e3 = c[0] * c[1] * c[2];
            text = Joined({Typed(k / 4), u"*A^4-", Typed(k * e1 / 3), u"*A^3+", Typed(k * e2 / 2),
                           u"*A^2-", Typed(k * e3), u"*A"});
        }
        SCOPED_TRACE(ToUtf8(text));
        analysis::ExpressionFunction& f = F(text);
        const std::optional<Findings> found =
            FindTurningPoints(f.AsFunction(), kLeft, kRight, sink);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->marks.points.size(), c.size());
        ASSERT_EQ(found->lines.size(), c.size());
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Point at = found->marks.points[i].at;
            // The slope's roots are known to the coefficients' 15 digits: x to about 7.
            EXPECT_NEAR(at.x, c[i], 1e-6 * std::max(1.0, std::fabs(c[i])));
            EXPECT_NEAR(at.y, f.AsFunction()(at.x).value_or(NAN), 1e-12 * (1 + std::fabs(at.y)));
            // Slope k·Π(A-c): after the last root its sign is k's; it turns at each root.
            const bool slopeFallsHere = ((k > 0) == ((c.size() - 1 - i) % 2 == 1));
            const std::string line = ToUtf8(found->lines[i]);
            EXPECT_EQ(line.rfind(slopeFallsHere ? "极大值 (" : "极小值 (", 0), 0u) << line;
        }
        EXPECT_TRUE(sink.messages.empty());
    }
}

// g = line + k(A-x1)…(A-xn): it meets the line at the x's, each listed point on both curves.
TEST_F(AnalysisProperties, CrossingsWithALineAreWhereTheDifferenceVanishes) {
    std::mt19937 random(303030);
    std::uniform_real_distribution<double> coefficient(-2, 2);
    for (int trial = 0; trial < 40; ++trial) {
        const int count = std::uniform_int_distribution<int>(1, 3)(random);
        const std::vector<double> x = Spread(random, count, 0.2, -4, 4);
        const double slope = Short(coefficient(random));
        const double offset = Short(coefficient(random));
        const std::u16string line = Joined({Typed(slope), u"*A+", Typed(offset)});
        const std::u16string curve = Joined({line, u"+0.1*", Product(x)});
        SCOPED_TRACE(ToUtf8(curve));
        analysis::ExpressionFunction& f = F(curve);
        analysis::ExpressionFunction& g = F(line);
        const std::optional<Findings> found =
            FindCrossings(f.AsFunction(), g.AsFunction(), kLeft, kRight, sink);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->marks.points.size(), x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            const Point at = found->marks.points[i].at;
            EXPECT_NEAR(at.x, x[i], 1e-9 * std::max(1.0, std::fabs(x[i])));
            EXPECT_NEAR(at.y, slope * at.x + offset, 1e-9 * (1 + std::fabs(at.y)));
        }
        EXPECT_TRUE(sink.messages.empty());
    }
}

// The integral of a random polynomial over random bounds against its antiderivative.
TEST_F(AnalysisProperties, IntegralsOfPolynomialsAgreeWithTheirAntiderivatives) {
    std::mt19937 random(30303030);
    std::uniform_real_distribution<double> coefficient(-3, 3), bound(-6, 6);
    for (int trial = 0; trial < 40; ++trial) {
        const int degree = std::uniform_int_distribution<int>(0, 5)(random);
        std::vector<double> a(static_cast<std::size_t>(degree) + 1);
        std::u16string text;
        for (int n = 0; n <= degree; ++n) {
            a[static_cast<std::size_t>(n)] = Short(coefficient(random));
            if (!text.empty()) text += u"+";
            text += Joined({Typed(a[static_cast<std::size_t>(n)]), u"*A^", FormatDouble(n)});
        }
        double lo = Short(bound(random));
        double hi = Short(bound(random));
        if (lo > hi) std::swap(lo, hi);
        if (hi - lo < 0.01) continue;
        SCOPED_TRACE(ToUtf8(text));
        const auto antiderivative = [&](double x) {
            double sum = 0;
            for (int n = 0; n <= degree; ++n)
                sum += a[static_cast<std::size_t>(n)] * std::pow(x, n + 1) / (n + 1);
            return sum;
        };
        double scale = 0;  // of the terms, so cancellation is allowed for
        for (int n = 0; n <= degree; ++n)
            scale += std::fabs(a[static_cast<std::size_t>(n)]) *
                     (std::pow(std::fabs(hi), n + 1) + std::pow(std::fabs(lo), n + 1)) / (n + 1);
        const std::optional<Findings> found = FindIntegral(F(text).AsFunction(), lo, hi, sink);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->lines.size(), 1u);
        const std::string result = ToUtf8(found->lines[0]);
        const std::size_t at = result.find("dA=");
        ASSERT_NE(at, std::string::npos) << result;
        const std::size_t end = result.find(' ', at + 3);
        const double value = ParseNumber(
            FromUtf8(result.substr(at + 3, end == std::string::npos ? end : end - at - 3)));
        EXPECT_NEAR(value, antiderivative(hi) - antiderivative(lo), 1e-12 * scale + 1e-300)
            << result;
        EXPECT_TRUE(sink.messages.empty());
    }
}

}  // namespace
}  // namespace quorvane::plotter

#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "analysis/polynomial.h"
#include "analysis/resultlines.h"
#include "engine/utf.h"

namespace quorvane::analysis {
namespace {

using Complex = std::complex<double>;

struct Expected {
    Complex value;
    int multiplicity;
};

std::vector<double> FromRoots(const std::vector<Complex>& roots) {
    std::vector<Complex> c{1.0};
    for (Complex r : roots) {
        c.push_back(0.0);
        for (std::size_t i = c.size() - 1; i > 0; --i)
            c[i] -= r * c[i - 1];
    }
    std::vector<double> real;
    real.reserve(c.size());
    for (Complex x : c)
        real.push_back(x.real());
    return real;
}

TEST(SolvePolynomial, KnownRootsAndMultiplicities) {
    const Complex i{0, 1};
    struct Case {
        const char* name;
        std::vector<double> coefficients;
        std::vector<Expected> roots;
    } const cases[] = {
        {"linear", {2, -1}, {{0.5, 1}}},
        {"quadratic_real", {1, 0, -2}, {{-1.4142135623730951, 1}, {1.4142135623730951, 1}}},
        {"quadratic_double", {1, -2, 1}, {{1, 2}}},
        {"quadratic_complex", {1, 0, 1}, {{i, 1}, {-i, 1}}},
        {"cubic_roots_of_unity",
         {1, 0, 0, -1},
         {{1, 1}, {Complex(-0.5, 0.8660254037844386), 1}, {Complex(-0.5, -0.8660254037844386), 1}}},
        {"triple_and_simple", FromRoots({1, 1, 1, -2}), {{-2, 1}, {1, 3}}},
        {"double_complex_pair", FromRoots({i, i, -i, -i, 3}), {{3, 1}, {i, 2}, {-i, 2}}},
        {"zero_roots_split_off", {1, -3, 0, 0}, {{0, 2}, {3, 1}}},
        {"degree_ten_distinct",
         FromRoots({1, 2, 3, 4, 5, -1, -2, Complex(0, 2), Complex(0, -2), 0.5}),
         {{-2, 1},
          {-1, 1},
          {0.5, 1},
          {1, 1},
          {2, 1},
          {3, 1},
          {4, 1},
          {5, 1},
          {2.0 * i, 1},
          {-2.0 * i, 1}}},
        {"coefficients_far_apart",
         {1e-300, 0, 0, 1e300},
         {{-1e200, 1},
          {Complex(0.5e200, 0.8660254037844386e200), 1},
          {Complex(0.5e200, -0.8660254037844386e200), 1}}},
        {"degree_ten_one_root", FromRoots(std::vector<Complex>(10, 2.0)), {{2, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolynomialRoots result = SolvePolynomial(c.coefficients);
        ASSERT_FALSE(result.problem);
        ASSERT_EQ(result.roots.size(), c.roots.size());
        for (std::size_t k = 0; k < c.roots.size(); ++k) {
            const PolynomialRoot& root = result.roots[k];
            EXPECT_LT(std::abs(root.value - c.roots[k].value),
                      1e-9 * std::max(1.0, std::abs(c.roots[k].value)))
                << root.value;
            EXPECT_EQ(root.multiplicity, c.roots[k].multiplicity);
        }
    }
}

TEST(SolvePolynomial, SimpleRootsHaveFullPrecision) {
    const PolynomialRoots result = SolvePolynomial(FromRoots({1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(result.roots.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(result.roots[k].value.real(), static_cast<double>(k + 1), 1e-11);
}

TEST(SolvePolynomial, RefusesWhatIsNotAPolynomialOfDegreeOneToTen) {
    EXPECT_EQ(SolvePolynomial({0, 1, 2}).problem, Problem::LeadingZero);
    EXPECT_EQ(SolvePolynomial({5}).problem, Problem::DegreeOutOfRange);
    EXPECT_EQ(SolvePolynomial(std::vector<double>(12, 1.0)).problem, Problem::DegreeOutOfRange);
    EXPECT_EQ(SolvePolynomial({1e-300, 1e300}).problem, Problem::Overflow);
}

TEST(PolynomialRootLine, RealComplexAndMultiple) {
    EXPECT_EQ(ToUtf8(PolynomialRootLine(1, {1.0, 2})), "x1 = 1（2重根）");
    EXPECT_EQ(ToUtf8(PolynomialRootLine(2, {{-0.5, 0.8660254037844386}, 1})),
              "x2 = -0.5 + 0.866025403784439i");
    EXPECT_EQ(ToUtf8(PolynomialRootLine(3, {{0, -1}, 1})), "x3 = -i");
}

}  // namespace
}  // namespace quorvane::analysis

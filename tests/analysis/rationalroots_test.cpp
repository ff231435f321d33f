#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "analysis/rationalroots.h"
#include "analysis/resultlines.h"
#include "analysis/solving.h"
#include "engine/utf.h"

namespace quorvane::analysis {
namespace {

const AngleQuestion kRadians = [] { return AngleUnit::Radians; };

// A real multiple root the floating solver gives as complex, and rational roots it gives to 12
// digits: exact coefficients give them exactly.
TEST(SolveRationalPolynomial, ExactMultiplicitiesAndRationalRoots) {
    const std::vector<std::u16string> coefficients{u"3",       u"63",     u"2181/4",   u"9765/4",
                                                   u"10905/2", u"4293/2", u"-75519/4", u"-188487/4",
                                                   u"-47385",  u"-18225", u"0"};
    const Answer answer = AnswerPolynomial(coefficients, kRadians);
    EXPECT_EQ(answer.lines,
              (std::vector<std::u16string>{u"x1 = -5", u"x2 = -3（4重根）", u"x3 = -2.5",
                                           u"x4 = -2", u"x5 = -1.5", u"x6 = 0", u"x7 = 2"}));
    // An entry that is not an exact number takes the floating path, which still calls the
    // cluster one real root.
    std::vector<std::u16string> inexact = coefficients;
    inexact[0] = u"3+ln(1)";
    const Answer floating = AnswerPolynomial(inexact, kRadians);
    ASSERT_FALSE(floating.problem);
    bool fourfold = false;
    for (const std::u16string& line : floating.lines) {
        if (line.find(u"（4重根）") == std::u16string::npos) continue;
        fourfold = true;
        EXPECT_EQ(line.find(u'i'), std::u16string::npos) << ToUtf8(line);
    }
    EXPECT_TRUE(fourfold);
}

// Random products of (q x - p)^m with small p/q, and an irreducible quadratic: every rational
// root comes back exactly with its multiplicity, the quadratic's two roots numerically.
TEST(SolveRationalPolynomial, RandomProductsOfKnownFactors) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> numerator(-9, 9), denominator(1, 4), power(1, 3);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<mpq_class> product{1};  // highest power first
        const auto multiply = [&](const std::vector<mpq_class>& factor) {
            std::vector<mpq_class> next(product.size() + factor.size() - 1, 0);
            for (std::size_t i = 0; i < product.size(); ++i) {
                for (std::size_t j = 0; j < factor.size(); ++j)
                    next[i + j] += product[i] * factor[j];
            }
            product = next;
        };
        std::vector<std::pair<mpq_class, int>> roots;
        int degree = 0;
        while (degree < 7) {
            mpq_class root(numerator(random), denominator(random));
            root.canonicalize();
            bool seen = false;
            for (const auto& known : roots)
                seen = seen || known.first == root;
            if (seen) continue;
            const int m = std::min(power(random), 8 - degree);
            for (int k = 0; k < m; ++k)
                multiply({root.get_den(), -root.get_num()});
            roots.emplace_back(root, m);
            degree += m;
        }
        multiply({1, 0, 2});  // x^2 + 2: no rational root
        const PolynomialRoots solved = SolveRationalPolynomial(product);
        ASSERT_FALSE(solved.problem);
        std::sort(roots.begin(), roots.end());
        ASSERT_EQ(solved.roots.size(), roots.size() + 2);
        for (std::size_t i = 0; i < roots.size(); ++i) {
            EXPECT_EQ(solved.roots[i].value, std::complex<double>(roots[i].first.get_d()));
            EXPECT_EQ(solved.roots[i].multiplicity, roots[i].second);
        }
        EXPECT_NEAR(std::fabs(solved.roots[roots.size()].value.imag()), std::sqrt(2.0), 1e-12);
    }
}

}  // namespace
}  // namespace quorvane::analysis

#include <gtest/gtest.h>

#include <random>

#include "algebra/failure.h"
#include "algebra/matrices.h"
#include "algebra/printing.h"
#include "tests/algebra/equivalence.h"

namespace quorvane::algebra {
namespace {

using GiNaC::ex;
using GiNaC::matrix;
using GiNaC::numeric;

matrix M(const char16_t* text) {
    return ParseMatrix(text);
}

std::vector<std::u16string> Lines(const matrix& m) {
    return MatrixLines(m);
}

TEST(Matrices, ReadRowsOfDecimalsAndFractions) {
    const matrix m = M(u"1 2; 0.5, 1/3\n-1 (1 + 1)");
    ASSERT_EQ(m.rows(), 3U);
    ASSERT_EQ(m.cols(), 2U);
    EXPECT_EQ(m(1, 0), numeric(1, 2));
    EXPECT_EQ(m(1, 1), numeric(1, 3));
    EXPECT_EQ(m(2, 1), ex(2));
    EXPECT_EQ(Lines(M(u"１，２；３ ４")), (std::vector<std::u16string>{u"1 2", u"3 4"}));
}

TEST(Matrices, ExplainBadText) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u"请输入矩阵"},
        {u"1 2; 3", u"第 2 行有 1 个元素，第 1 行有 2 个"},
        {u"1 2; 3 (", u"第 2 行第 2 个元素：第 2 个字符处缺少数或变量"},
        {u"1 a", u"第 1 行第 2 个元素：第 1 个字符处的“a”不是可用的变量（变量为 x、y、z）"},
        {u"1 2 3 4 5 6 7 8 9 10 11", u"矩阵最大为 10×10"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        try {
            ParseMatrix(text);
            ADD_FAILURE() << "no failure";
        } catch (const AlgebraFailure& failure) {
            EXPECT_EQ(failure.message(), std::u16string(message));
        }
    }
}

TEST(Matrices, OperationsOnATable) {
    EXPECT_EQ(Determinant(M(u"1 2; 3 4")), ex(-2));
    EXPECT_EQ(Determinant(M(u"1/2 1/3; 1/4 1/5")), numeric(1, 60));
    EXPECT_EQ(Determinant(M(u"x 1; 1 x")), testing::Read("x^2-1"));
    EXPECT_EQ(Lines(Inverse(M(u"1 2; 3 4"))), (std::vector<std::u16string>{u"-2 1", u"3/2 -1/2"}));
    EXPECT_EQ(Rank(M(u"1 2; 2 4")), 1U);
    EXPECT_EQ(Rank(M(u"1 2 3; 4 5 6; 7 8 9")), 2U);
    EXPECT_EQ(Rank(M(u"0 0; 0 0")), 0U);
    EXPECT_EQ(Rank(M(u"1 2 3; 4 5 6")), 2U);
    EXPECT_EQ(Lines(Sum(M(u"1 2; 3 4"), M(u"1/2 0; 0 1"))),
              (std::vector<std::u16string>{u"3/2 2", u"3 5"}));
    EXPECT_EQ(Lines(Difference(M(u"1 2; 3 4"), M(u"1 2; 3 4"))),
              (std::vector<std::u16string>{u"0 0", u"0 0"}));
    EXPECT_EQ(Lines(Product(M(u"1 2; 3 4"), M(u"0.5; 1/3"))),
              (std::vector<std::u16string>{u"7/6", u"17/6"}));
    EXPECT_EQ(Lines(Scaled(numeric(1, 2), M(u"2 4"))), (std::vector<std::u16string>{u"1 2"}));
    EXPECT_EQ(Lines(Transposed(M(u"1 2 3; 4 5 6"))),
              (std::vector<std::u16string>{u"1 4", u"2 5", u"3 6"}));
    EXPECT_EQ(Lines(MatrixPower(M(u"1 1; 1 0"), 10)),
              (std::vector<std::u16string>{u"89 55", u"55 34"}));
    EXPECT_EQ(Lines(MatrixPower(M(u"2 0; 0 4"), -1)),
              (std::vector<std::u16string>{u"1/2 0", u"0 1/4"}));
    EXPECT_EQ(Lines(MatrixPower(M(u"2 1; 1 1"), 0)), (std::vector<std::u16string>{u"1 0", u"0 1"}));
    EXPECT_EQ(Lines(Solve(M(u"2 1; 1 3"), M(u"3; 5"))),
              (std::vector<std::u16string>{u"4/5", u"7/5"}));
}

TEST(Matrices, RefuseWhatHasNoAnswer) {
    const std::pair<std::function<void()>, const char16_t*> cases[] = {
        {[] { Inverse(M(u"1 2; 2 4")); }, u"矩阵不可逆"},
        {[] { Inverse(M(u"0 0; 0 0")); }, u"矩阵不可逆"},
        {[] { Solve(M(u"1 2; 2 4"), M(u"1; 2")); }, u"矩阵不可逆，方程组没有唯一解"},
        {[] { Determinant(M(u"1 2 3; 4 5 6")); }, u"矩阵必须是方阵"},
        {[] { Sum(M(u"1 2"), M(u"1; 2")); }, u"两个矩阵的行数和列数必须相同"},
        {[] { Product(M(u"1 2"), M(u"1 2")); }, u"左边矩阵的列数必须等于右边矩阵的行数"},
        {[] { MatrixPower(M(u"1 2; 2 4"), -1); }, u"矩阵不可逆"},
        {[] { MatrixPower(M(u"1 1; 1 0"), 257); }, u"指数应在 -256 到 256 之间"},
        {[] { Solve(M(u"1 0; 0 1"), M(u"1; 2; 3")); }, u"右边矩阵的行数必须等于系数矩阵的行数"},
    };
    for (const auto& [run, message] : cases) {
        SCOPED_TRACE(ToUtf8(message));
        try {
            run();
            ADD_FAILURE() << "no failure";
        } catch (const AlgebraFailure& failure) {
            EXPECT_EQ(failure.message(), std::u16string(message));
        }
    }
}

TEST(Matrices, SymbolicDeterminantsAreBoundedBySize) {
    std::u16string text;
    for (int r = 0; r < 10; ++r) {
        if (r > 0) text += u";";
        for (int c = 0; c < 10; ++c)
            text += (r + c) % 3 == 0 ? u" x" : u" y+1";
    }
    try {
        Determinant(ParseMatrix(text));
        ADD_FAILURE() << "no failure";
    } catch (const AlgebraFailure& failure) {
        EXPECT_EQ(failure.message(), u"含变量的矩阵最大为 4×4，无法计算");
    }
    EXPECT_NO_THROW(Determinant(M(u"x 1 0 0; 1 x 1 0; 0 1 x 1; 0 0 1 x")));
}

matrix RandomRational(std::mt19937& random, unsigned n, bool singular) {
    std::uniform_int_distribution<int> top(-9, 9), bottom(1, 5);
    matrix m(n, n);
    for (unsigned r = 0; r < n; ++r) {
        for (unsigned c = 0; c < n; ++c)
            m(r, c) = numeric(top(random), bottom(random));
    }
    if (singular && n > 1) {
        // The last row a combination of two others.
        for (unsigned c = 0; c < n; ++c)
            m(n - 1, c) = m(0, c) * numeric(2, 3) - m(n - 2 == 0 ? 0 : n - 2, c) / 2;
    }
    return m;
}

// A × A⁻¹ = I exactly, det(A·B) = det A · det B, AX = B: over random rational matrices of every
// size, fixed seed; singular ones are refused.
TEST(Matrices, IdentitiesHoldExactlyOverRandomRationalMatrices) {
    std::mt19937 random(10);
    for (unsigned n = 1; n <= kLargestMatrix; ++n) {
        for (int trial = 0; trial < 3; ++trial) {
            SCOPED_TRACE(n);
            const matrix a = RandomRational(random, n, false);
            const matrix b = RandomRational(random, n, false);
            if (Determinant(a).is_zero()) continue;
            const matrix inverse = Inverse(a);
            EXPECT_EQ(ex(Product(a, inverse)), GiNaC::unit_matrix(n));
            EXPECT_EQ(ex(Product(inverse, a)), GiNaC::unit_matrix(n));
            EXPECT_EQ(Determinant(Product(a, b)), GiNaC::expand(Determinant(a) * Determinant(b)));
            EXPECT_EQ(Rank(a), n);
            const matrix x = Solve(a, b);
            EXPECT_EQ(ex(Product(a, x)), ex(b));
            // The printed matrix reads back.
            std::u16string text;
            for (const std::u16string& line : Lines(inverse))
                text += line + u"\n";
            EXPECT_EQ(ex(ParseMatrix(text)), ex(inverse));
            if (n > 1) {
                const matrix s = RandomRational(random, n, true);
                EXPECT_TRUE(Determinant(s).is_zero());
                EXPECT_LT(Rank(s), n);
                EXPECT_THROW(Inverse(s), AlgebraFailure);
            }
        }
    }
}

}  // namespace
}  // namespace quorvane::algebra

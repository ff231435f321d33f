#include "algebra/matrices.h"

#include "algebra/failure.h"
#include "algebra/notation.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "algebra/radicals.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::matrix;

std::u16string Decimal(std::size_t n) {
    std::u16string text;
    for (const char c : std::to_string(n))
        text += static_cast<char16_t>(c);
    return text;
}

bool IsSeparator(char16_t c) {
    return c == u' ' || c == u'\t' || c == u',' || c == u'\uFF0C' || c == u'\u3000';
}

bool Symbolic(const matrix& m) {
    for (unsigned r = 0; r < m.rows(); ++r) {
        for (unsigned c = 0; c < m.cols(); ++c) {
            if (HasVariables(m(r, c))) return true;
        }
    }
    return false;
}

void CheckSquare(const matrix& a) {
    if (a.rows() != a.cols()) throw AlgebraFailure(u"矩阵必须是方阵");
    if (Symbolic(a) && a.rows() > kLargestSymbolicMatrix)
        throw AlgebraFailure(u"含变量的矩阵最大为 4×4，无法计算");
}

matrix Entrywise(const matrix& m, ex (*each)(const ex&)) {
    matrix result(m.rows(), m.cols());
    for (unsigned r = 0; r < m.rows(); ++r) {
        for (unsigned c = 0; c < m.cols(); ++c)
            result(r, c) = each(m(r, c));
    }
    return result;
}

ex Tidy(const ex& e) {
    return Exact(e);
}

matrix Evaluated(const ex& value) {
    return Entrywise(GiNaC::ex_to<matrix>(value), Tidy);
}

bool Singular(const matrix& a) {
    return Determinant(a).is_zero();
}

// Where the entry starting at `at` ends: at the next separator outside brackets (blanks inside
// brackets belong to the entry: "(1 + 2)").
std::size_t EntryEnd(std::u16string_view line, std::size_t at) {
    int depth = 0;
    for (; at < line.size() && (depth > 0 || !IsSeparator(line[at])); ++at) {
        if (line[at] == u'(' || line[at] == u'\uFF08') ++depth;
        if ((line[at] == u')' || line[at] == u'\uFF09') && depth > 0) --depth;
    }
    return at;
}

// One line's entries; a failing entry is named by its place, the line being row `row` (1-based).
std::vector<ex> ParseRow(std::u16string_view line, std::size_t row) {
    std::vector<ex> entries;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
        if (at >= line.size()) break;
        const std::size_t stop = EntryEnd(line, at);
        try {
            entries.push_back(ParseNotation(line.substr(at, stop - at)));
        } catch (const AlgebraFailure& failure) {
            throw AlgebraFailure(u"第 " + Decimal(row) + u" 行第 " + Decimal(entries.size() + 1) +
                                 u" 个元素：" + failure.message());
        }
        at = stop;
    }
    return entries;
}

// The rows make a matrix: some, within the largest size, all as long as the first.
void CheckRows(const std::vector<std::vector<ex>>& rows) {
    if (rows.empty()) throw AlgebraFailure(u"请输入矩阵");
    if (rows.size() > kLargestMatrix || rows.front().size() > kLargestMatrix)
        throw AlgebraFailure(u"矩阵最大为 10×10");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != rows.front().size()) {
            throw AlgebraFailure(u"第 " + Decimal(r + 1) + u" 行有 " + Decimal(rows[r].size()) +
                                 u" 个元素，第 1 行有 " + Decimal(rows.front().size()) + u" 个");
        }
    }
}

}  // namespace

matrix ParseMatrix(std::u16string_view text) {
    std::vector<std::vector<ex>> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u";\n\uFF1B", start);
        if (end == std::u16string_view::npos) end = text.size();
        std::vector<ex> entries = ParseRow(text.substr(start, end - start), rows.size() + 1);
        if (!entries.empty()) rows.push_back(std::move(entries));
        start = end + 1;
    }
    CheckRows(rows);
    matrix m(static_cast<unsigned>(rows.size()), static_cast<unsigned>(rows.front().size()));
    for (unsigned r = 0; r < m.rows(); ++r) {
        for (unsigned c = 0; c < m.cols(); ++c)
            m(r, c) = rows[r][c];
    }
    return m;
}

matrix Sum(const matrix& a, const matrix& b) {
    if (a.rows() != b.rows() || a.cols() != b.cols())
        throw AlgebraFailure(u"两个矩阵的行数和列数必须相同");
    return Evaluated(Guarded([&] { return ex(a.add(b)); }));
}

matrix Difference(const matrix& a, const matrix& b) {
    if (a.rows() != b.rows() || a.cols() != b.cols())
        throw AlgebraFailure(u"两个矩阵的行数和列数必须相同");
    return Evaluated(Guarded([&] { return ex(a.sub(b)); }));
}

matrix Product(const matrix& a, const matrix& b) {
    if (a.cols() != b.rows()) throw AlgebraFailure(u"左边矩阵的列数必须等于右边矩阵的行数");
    return Evaluated(Guarded([&] { return ex(a.mul(b)); }));
}

matrix Scaled(const ex& k, const matrix& a) {
    return Evaluated(Guarded([&] { return ex(a.mul_scalar(k)); }));
}

matrix Transposed(const matrix& a) {
    return a.transpose();
}

ex Determinant(const matrix& a) {
    CheckSquare(a);
    return Guarded([&] { return Exact(a.determinant()); });
}

matrix Inverse(const matrix& a) {
    CheckSquare(a);
    if (Singular(a)) throw AlgebraFailure(u"矩阵不可逆");
    return Evaluated(Guarded([&] { return ex(a.inverse()); }));
}

unsigned Rank(const matrix& a) {
    if (Symbolic(a) && std::max(a.rows(), a.cols()) > kLargestSymbolicMatrix)
        throw AlgebraFailure(u"含变量的矩阵最大为 4×4，无法计算");
    try {
        return a.rank();
    } catch (const std::exception&) {
        throw AlgebraFailure(u"无法计算矩阵的秩");
    }
}

matrix MatrixPower(const matrix& a, long n) {
    CheckSquare(a);
    if (n > kHighestMatrixPower || n < -kHighestMatrixPower)
        throw AlgebraFailure(u"指数应在 -256 到 256 之间");
    matrix base = n < 0 ? Inverse(a) : a;
    unsigned long remaining = static_cast<unsigned long>(n < 0 ? -n : n);
    matrix result = GiNaC::ex_to<matrix>(GiNaC::unit_matrix(a.rows()));
    // By squaring: 8 products for A^256.
    while (remaining > 0) {
        if (remaining & 1U) result = Product(result, base);
        remaining >>= 1U;
        if (remaining > 0) base = Product(base, base);
    }
    return result;
}

matrix Solve(const matrix& a, const matrix& b) {
    CheckSquare(a);
    if (b.rows() != a.rows()) throw AlgebraFailure(u"右边矩阵的行数必须等于系数矩阵的行数");
    if (Singular(a)) throw AlgebraFailure(u"矩阵不可逆，方程组没有唯一解");
    return Product(Inverse(a), b);
}

std::vector<std::u16string> MatrixLines(const matrix& m) {
    std::vector<std::u16string> lines;
    for (unsigned r = 0; r < m.rows(); ++r) {
        std::u16string line;
        for (unsigned c = 0; c < m.cols(); ++c) {
            if (c > 0) line += u' ';
            line += PlainText(m(r, c));
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quorvane::algebra

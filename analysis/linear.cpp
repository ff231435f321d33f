#include "analysis/linear.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>

#include "analysis/exactnumber.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::analysis {

namespace {

std::u16string FractionText(const mpq_class& value) {
    return FromUtf8(value.get_str(10));
}

// Reduces an n x (n+1) matrix in place to row echelon form; returns the pivot columns of the
// coefficient part. `isZero` and `pick` hide the difference between exact and floating entries.
template <typename T, typename IsZero, typename Pick>
std::vector<std::size_t> Eliminate(std::vector<std::vector<T>>& m, IsZero isZero, Pick pick) {
    const std::size_t n = m.size();
    std::vector<std::size_t> pivots;
    std::size_t row = 0;
    for (std::size_t column = 0; column < n && row < n; ++column) {
        const std::size_t best = pick(m, row, column);
        if (isZero(m[best][column])) continue;
        std::swap(m[row], m[best]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == row || isZero(m[r][column])) continue;
            const T factor = m[r][column] / m[row][column];
            for (std::size_t k = column; k <= n; ++k)
                m[r][k] -= factor * m[row][k];
            m[r][column] = 0;
        }
        pivots.push_back(column);
        ++row;
    }
    return pivots;
}

template <typename T, typename IsZero>
std::optional<Problem> Singularity(const std::vector<std::vector<T>>& m, std::size_t rank,
                                   IsZero isZero) {
    const std::size_t n = m.size();
    if (rank == n) return std::nullopt;
    for (std::size_t r = rank; r < n; ++r) {
        if (!isZero(m[r][n])) return Problem::NoSolution;
    }
    return Problem::InfinitelyMany;
}

}  // namespace

std::vector<std::vector<std::u16string>> SplitSystem(std::u16string_view text) {
    std::vector<std::vector<std::u16string>> rows;
    std::vector<std::u16string> row;
    std::u16string entry;
    const auto endEntry = [&] {
        if (!entry.empty()) row.push_back(std::move(entry));
        entry.clear();
    };
    const auto endRow = [&] {
        endEntry();
        if (!row.empty()) rows.push_back(std::move(row));
        row.clear();
    };
    for (char16_t c : text) {
        // With an input method's full-width "；", "，" and blank too.
        if (c == u';' || c == u'；' || c == u'\n' || c == u'\r') {
            endRow();
        } else if (c == u' ' || c == u'\t' || c == u',' || c == u'，' || c == u'　') {
            endEntry();
        } else {
            entry += c;
        }
    }
    endRow();
    return rows;
}

LinearSolution SolveLinearSystem(const std::vector<std::vector<std::u16string>>& rows,
                                 const EntryEvaluator& evaluate) {
    LinearSolution solution;
    const std::size_t n = rows.size();
    if (n < static_cast<std::size_t>(kMinUnknowns) || n > static_cast<std::size_t>(kMaxUnknowns)) {
        solution.problem = Problem::UnknownsOutOfRange;
        return solution;
    }
    for (std::size_t r = 0; r < n; ++r) {
        if (rows[r].size() != n + 1) {
            solution.problem = Problem::RowLength;
            solution.failedRow = static_cast<int>(r);
            return solution;
        }
    }
    std::vector<std::vector<mpq_class>> exact(n, std::vector<mpq_class>(n + 1));
    bool allExact = true;
    for (std::size_t r = 0; r < n && allExact; ++r) {
        for (std::size_t k = 0; k <= n && allExact; ++k) {
            if (auto value = ExactEntry(rows[r][k]))
                exact[r][k] = *value;
            else
                allExact = false;
        }
    }
    if (allExact) {
        const auto isZero = [](const mpq_class& v) { return sgn(v) == 0; };
        // Any non-zero pivot is exact; the first keeps the numbers small enough.
        const auto pick = [&](const auto& m, std::size_t from, std::size_t column) {
            for (std::size_t r = from; r < m.size(); ++r) {
                if (!isZero(m[r][column])) return r;
            }
            return from;
        };
        const std::vector<std::size_t> pivots = Eliminate(exact, isZero, pick);
        solution.problem = Singularity(exact, pivots.size(), isZero);
        if (solution.problem) return solution;
        solution.exact = true;
        for (std::size_t r = 0; r < n; ++r) {
            mpq_class value = exact[r][n] / exact[r][r];
            value.canonicalize();
            const double decimal = value.get_d();
            if (!std::isfinite(decimal)) {
                solution.unknowns.clear();
                solution.problem = Problem::Overflow;
                return solution;
            }
            // A value whose 15 digits are exact is shown as that decimal, not as a fraction.
            const std::u16string written = FormatDouble(decimal);
            const std::optional<mpq_class> back = ExactDecimal(written);
            solution.unknowns.push_back(
                {decimal, back && *back == value ? written : FractionText(value)});
        }
        return solution;
    }
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1));
    double largest = 0.0;
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t k = 0; k <= n; ++k) {
            const std::optional<double> value = evaluate(rows[r][k]);
            if (!value || !std::isfinite(*value)) {
                solution.problem = Problem::NotANumber;
                solution.failedRow = static_cast<int>(r);
                solution.failedColumn = static_cast<int>(k);
                return solution;
            }
            m[r][k] = *value;
            largest = std::max(largest, std::fabs(*value));
        }
    }
    // Entries this small beside the largest are rounding left over from the elimination.
    const double tiny = 1e-12 * largest;
    const auto isZero = [tiny](double v) { return std::fabs(v) <= tiny; };
    const auto pick = [](const auto& matrix, std::size_t from, std::size_t column) {
        std::size_t best = from;
        for (std::size_t r = from + 1; r < matrix.size(); ++r) {
            if (std::fabs(matrix[r][column]) > std::fabs(matrix[best][column])) best = r;
        }
        return best;
    };
    const std::vector<std::size_t> pivots = Eliminate(m, isZero, pick);
    solution.problem = Singularity(m, pivots.size(), isZero);
    if (solution.problem) return solution;
    for (std::size_t r = 0; r < n; ++r) {
        const double value = m[r][n] / m[r][r];
        if (!std::isfinite(value)) {
            solution.unknowns.clear();
            solution.problem = Problem::Overflow;
            return solution;
        }
        solution.unknowns.push_back({value, {}});
    }
    return solution;
}

}  // namespace quorvane::analysis

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/problems.h"

namespace quorvane::analysis {

inline constexpr int kMinUnknowns = 2;
inline constexpr int kMaxUnknowns = 10;

struct Unknown {
    double value = 0.0;
    std::u16string exact;  // exact solutions: "1/3", "-2", "5/4"; else empty
};

struct LinearSolution {
    std::vector<Unknown> unknowns;
    bool exact = false;              // solved in rationals
    std::optional<Problem> problem;  // NotANumber, UnknownsOutOfRange, RowLength, NoSolution,
                                     // InfinitelyMany, Overflow
    int failedRow = -1, failedColumn = -1;  // with NotANumber: the entry (0-based)
};

// Evaluates one entry that is not an exact number: a value, or none when it does not evaluate.
using EntryEvaluator = std::function<std::optional<double>(std::u16string_view entry)>;

// Solves the n x n system whose rows are "a_1 ... a_n b" (n = 2..10). When every entry is an
// exact decimal ("0.1", "-3", "2.5E-3") or a quotient of two ("1/3"), the system is solved in
// exact rationals; otherwise every entry goes through `evaluate` and Gaussian elimination with
// partial pivoting solves it in doubles. A singular system is told apart as inconsistent or
// underdetermined.
LinearSolution SolveLinearSystem(const std::vector<std::vector<std::u16string>>& rows,
                                 const EntryEvaluator& evaluate);

// Splits "a11 a12 b1; a21 a22 b2" into rows at ";" (or line ends) and entries at blanks or ","
// (full-width ones too).
std::vector<std::vector<std::u16string>> SplitSystem(std::u16string_view text);

}  // namespace quorvane::analysis

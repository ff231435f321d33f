#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/function.h"
#include "analysis/problems.h"
#include "engine/evaluator.h"

namespace quorvane::analysis {

// The three kinds of question the solver window and `quorvane-cli solve` answer, from the texts
// the user typed to the lines they list: the one place both read their inputs the same way
// (full-width characters of an input method folded to the engine's first).
struct Answer {
    std::vector<std::u16string> lines;  // one per root or unknown
    std::optional<Problem> problem;     // no lines: why
    std::vector<Problem> warnings;      // lines that may be incomplete: why
    std::vector<double> realRoots;      // equations: the roots, for marking them on a graph
    bool stopped = false;               // equations: the run was stopped; lines hold what was found
};

// An equation read from its texts: the expression whose zeros are its roots, and the bounds.
struct EquationInput {
    std::u16string expression;
    double lower = 0.0, upper = 0.0;
    std::optional<Problem> problem;  // BadEquation, NotANumber or EmptyInterval: nothing read
};
EquationInput ReadEquation(std::u16string_view equation, std::u16string_view lower,
                           std::u16string_view upper, const AngleQuestion& angleUnit);

// Every real root of `equation` ("left=right" or an expression meaning "=0", in A) between the
// bounds, which are expressions.
Answer AnswerEquation(std::u16string_view equation, std::u16string_view lower,
                      std::u16string_view upper, const AngleQuestion& angleUnit,
                      const Progress& progress = {});

// Every root of the polynomial whose coefficients (highest power first) are expressions.
Answer AnswerPolynomial(const std::vector<std::u16string>& coefficients,
                        const AngleQuestion& angleUnit);

// The solution of the system whose rows are "a_1 ... a_n b", each entry an expression.
Answer AnswerLinearSystem(const std::vector<std::vector<std::u16string>>& rows,
                          const AngleQuestion& angleUnit);

}  // namespace quorvane::analysis

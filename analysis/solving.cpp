#include "analysis/solving.h"

#include <limits>

#include "analysis/exactnumber.h"
#include "analysis/expressionfunction.h"
#include "analysis/linear.h"
#include "analysis/polynomial.h"
#include "analysis/rationalroots.h"
#include "analysis/resultlines.h"
#include "analysis/scan.h"
#include "engine/widthfold.h"

namespace quorvane::analysis {

namespace {

Answer Refused(Problem problem) {
    Answer answer;
    answer.problem = problem;
    return answer;
}

}  // namespace

EquationInput ReadEquation(std::u16string_view equation, std::u16string_view lower,
                           std::u16string_view upper, const AngleQuestion& angleUnit) {
    EquationInput input;
    const std::optional<std::u16string> expression = EquationAsExpression(FoldWidth(equation));
    const std::optional<double> lo = EvaluateNumber(FoldWidth(lower), angleUnit);
    const std::optional<double> hi = EvaluateNumber(FoldWidth(upper), angleUnit);
    if (!expression) {
        input.problem = Problem::BadEquation;
    } else if (!lo || !hi) {
        input.problem = Problem::NotANumber;
    } else if (!(*lo < *hi)) {
        input.problem = Problem::EmptyInterval;
    } else {
        input.expression = *expression;
        input.lower = *lo;
        input.upper = *hi;
    }
    return input;
}

Answer AnswerEquation(std::u16string_view equation, std::u16string_view lower,
                      std::u16string_view upper, const AngleQuestion& angleUnit,
                      const Progress& progress) {
    const EquationInput input = ReadEquation(equation, lower, upper, angleUnit);
    if (input.problem) return Refused(*input.problem);
    ExpressionFunction f(input.expression, angleUnit);
    const RootScan scan = FindRoots(f.AsFunction(), input.lower, input.upper, progress);
    Answer answer;
    answer.stopped = scan.stopped;
    // Roots and the stretches where the equation holds throughout, in ascending order.
    std::size_t run = 0;
    const auto runsBefore = [&](double x) {
        for (; run < scan.zeroRuns.size() && scan.zeroRuns[run].lo <= x; ++run)
            answer.lines.push_back(ZeroRunLine(scan.zeroRuns[run]));
    };
    int index = 0;
    for (const Root& root : scan.roots) {
        runsBefore(root.x);
        answer.lines.push_back(RootLine(++index, root));
        answer.realRoots.push_back(root.x);
    }
    runsBefore(std::numeric_limits<double>::infinity());
    if (answer.lines.empty()) {
        answer.problem = scan.stopped       ? Problem::Stopped
                         : f.TooLong()      ? Problem::TooLong
                         : scan.AllFailed() ? Problem::NotEvaluable
                                            : Problem::NoRealRoot;
        return answer;
    }
    if (f.TooLong()) answer.warnings.push_back(Problem::TooLong);
    if (scan.dense) answer.warnings.push_back(Problem::TooDense);
    return answer;
}

Answer AnswerPolynomial(const std::vector<std::u16string>& coefficients,
                        const AngleQuestion& angleUnit) {
    if (coefficients.size() < 2 || coefficients.size() > static_cast<std::size_t>(kMaxDegree) + 1)
        return Refused(Problem::DegreeOutOfRange);
    std::vector<double> values;
    std::vector<mpq_class> exact;
    for (const std::u16string& text : coefficients) {
        const std::u16string folded = FoldWidth(text);
        const std::optional<double> value = EvaluateNumber(folded, angleUnit);
        if (!value) return Refused(Problem::NotANumber);
        values.push_back(*value);
        if (const std::optional<mpq_class> rational = ExactEntry(folded))
            exact.push_back(*rational);
    }
    // Exact coefficients give exact multiplicities and exact rational roots.
    const PolynomialRoots roots =
        exact.size() == values.size() ? SolveRationalPolynomial(exact) : SolvePolynomial(values);
    if (roots.problem) return Refused(*roots.problem);
    Answer answer;
    for (const PolynomialRoot& root : roots.roots) {
        answer.lines.push_back(PolynomialRootLine(static_cast<int>(answer.lines.size()) + 1, root));
        if (root.value.imag() == 0.0) answer.realRoots.push_back(root.value.real());
    }
    return answer;
}

Answer AnswerLinearSystem(const std::vector<std::vector<std::u16string>>& rows,
                          const AngleQuestion& angleUnit) {
    std::vector<std::vector<std::u16string>> folded = rows;
    for (auto& row : folded) {
        for (std::u16string& entry : row)
            entry = FoldWidth(entry);
    }
    const LinearSolution solution = SolveLinearSystem(
        folded, [&](std::u16string_view entry) { return EvaluateNumber(entry, angleUnit); });
    if (solution.problem) return Refused(*solution.problem);
    Answer answer;
    for (const Unknown& unknown : solution.unknowns)
        answer.lines.push_back(UnknownLine(static_cast<int>(answer.lines.size()) + 1, unknown));
    return answer;
}

}  // namespace quorvane::analysis

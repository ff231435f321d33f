#include "analysis/solving.h"

#include "analysis/expressionfunction.h"
#include "analysis/linear.h"
#include "analysis/polynomial.h"
#include "analysis/resultlines.h"
#include "analysis/scan.h"

namespace quorvane::analysis {

namespace {

Answer Refused(Problem problem) {
    Answer answer;
    answer.problem = problem;
    return answer;
}

}  // namespace

Answer AnswerEquation(std::u16string_view equation, std::u16string_view lower,
                      std::u16string_view upper, const AngleQuestion& isDegrees,
                      const Progress& progress) {
    const std::optional<std::u16string> expression = EquationAsExpression(equation);
    if (!expression) return Refused(Problem::BadEquation);
    const std::optional<double> lo = EvaluateNumber(lower, isDegrees);
    const std::optional<double> hi = EvaluateNumber(upper, isDegrees);
    if (!lo || !hi) return Refused(Problem::NotANumber);
    if (!(*lo < *hi)) return Refused(Problem::EmptyInterval);
    ExpressionFunction f(*expression, isDegrees);
    const RootScan scan = FindRoots(f.AsFunction(), *lo, *hi, progress);
    Answer answer;
    answer.stopped = scan.stopped;
    for (const Root& root : scan.roots) {
        answer.lines.push_back(RootLine(static_cast<int>(answer.lines.size()) + 1, root));
        answer.realRoots.push_back(root.x);
    }
    if (answer.lines.empty()) {
        answer.problem = scan.stopped     ? Problem::Stopped
                         : scan.AllFailed() ? Problem::NotEvaluable
                                            : Problem::NoRealRoot;
    }
    return answer;
}

Answer AnswerPolynomial(const std::vector<std::u16string>& coefficients,
                        const AngleQuestion& isDegrees) {
    if (coefficients.size() < 2 || coefficients.size() > static_cast<std::size_t>(kMaxDegree) + 1)
        return Refused(Problem::DegreeOutOfRange);
    std::vector<double> values;
    for (const std::u16string& text : coefficients) {
        const std::optional<double> value = EvaluateNumber(text, isDegrees);
        if (!value) return Refused(Problem::NotANumber);
        values.push_back(*value);
    }
    const PolynomialRoots roots = SolvePolynomial(values);
    if (roots.problem) return Refused(*roots.problem);
    Answer answer;
    for (const PolynomialRoot& root : roots.roots) {
        answer.lines.push_back(PolynomialRootLine(static_cast<int>(answer.lines.size()) + 1, root));
        if (root.value.imag() == 0.0) answer.realRoots.push_back(root.value.real());
    }
    return answer;
}

Answer AnswerLinearSystem(const std::vector<std::vector<std::u16string>>& rows,
                          const AngleQuestion& isDegrees) {
    const LinearSolution solution =
        SolveLinearSystem(rows, [&](std::u16string_view entry) { return EvaluateNumber(entry, isDegrees); });
    if (solution.problem) return Refused(*solution.problem);
    Answer answer;
    for (const Unknown& unknown : solution.unknowns)
        answer.lines.push_back(UnknownLine(static_cast<int>(answer.lines.size()) + 1, unknown));
    return answer;
}

}  // namespace quorvane::analysis

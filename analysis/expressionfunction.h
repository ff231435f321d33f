#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/function.h"
#include "engine/evaluator.h"

namespace quorvane::analysis {

// "left=right" (or "＝") as the expression left - right, an expression without "=" as itself;
// nothing when there is more than one "=" or a side is empty.
std::optional<std::u16string> EquationAsExpression(std::u16string_view equation);

// An expression in "A" as a function: its value where each A is written into the text as "(" +
// its number text + ")", as the plotter's samples are, by the engine's compiled form (the text
// engine where that leaves a value to it), with an evaluator of its own whose messages are
// dropped (a failed sample is no value). Trigonometry follows the angle question.
class ExpressionFunction {
  public:
    ExpressionFunction(std::u16string_view expression, AngleQuestion angleUnit);
    ~ExpressionFunction();
    ExpressionFunction(const ExpressionFunction&) = delete;
    ExpressionFunction& operator=(const ExpressionFunction&) = delete;

    std::optional<double> operator()(double x);

    // Whether some x was refused because the text with it put in was longer than the engine
    // takes: a failure of the expression's length, not of its domain.
    bool TooLong() const;

    // A callable over this object, which must outlive it.
    RealFunction AsFunction() {
        return [this](double x) { return (*this)(x); };
    }

  private:
    std::optional<double> Compute(double x);

    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// The value of an expression without "A" (a bound, a coefficient), or nothing when it does not
// evaluate.
std::optional<double> EvaluateNumber(std::u16string_view expression,
                                     const AngleQuestion& angleUnit);

}  // namespace quorvane::analysis

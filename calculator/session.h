#pragma once

#include "calculator/arithmetic.h"
#include "engine/evaluator.h"

namespace quorvane::calculator {

class Form1;

// The process's one evaluator and the calculator's registers. The evaluator asks the calculator
// window for the angle unit, but the window is built with the evaluator, so the window is
// attached afterwards; until then the answer is radians, the start state.
class CalculatorSession {
  public:
    explicit CalculatorSession(MessageSink& messages)
        : evaluator_(messages, [this] { return Unit(); }) {}

    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    void Attach(const Form1* form) { form_ = form; }

    Evaluator& evaluator() { return evaluator_; }
    CalculatorRegisters& registers() { return registers_; }
    // The angle question of every tool that computes with angles, the same as the evaluator's.
    quorvane::AngleQuestion AngleQuestion() const {
        return [this] { return Unit(); };
    }

  private:
    AngleUnit Unit() const;

    const Form1* form_ = nullptr;
    Evaluator evaluator_;
    CalculatorRegisters registers_;
};

}  // namespace quorvane::calculator

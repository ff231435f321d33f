#pragma once

#include "calculator/arithmetic.h"
#include "engine/evaluator.h"

namespace quorvane::calculator {

// The process's one evaluator and the calculator's registers. The evaluator asks the angle unit
// the application owns (the calculator window sets it and shows it); it outlives the session.
class CalculatorSession {
  public:
    CalculatorSession(MessageSink& messages, const AngleUnit& angleUnit)
        : angleUnit_(angleUnit), evaluator_(messages, AngleQuestion()) {}

    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    Evaluator& evaluator() { return evaluator_; }
    CalculatorRegisters& registers() { return registers_; }
    // The angle question of every tool that computes with angles, the same as the evaluator's.
    quorvane::AngleQuestion AngleQuestion() const {
        return [&unit = angleUnit_] { return unit; };
    }

  private:
    const AngleUnit& angleUnit_;
    Evaluator evaluator_;
    CalculatorRegisters registers_;
};

}  // namespace quorvane::calculator

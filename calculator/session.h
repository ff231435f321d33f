#pragma once

#include <string>
#include <string_view>

#include "calculator/arithmetic.h"
#include "engine/evaluator.h"

namespace quorvane::calculator {

// Passes the evaluator's messages on and keeps the last one, so the calculator can repeat it
// beside a failed result.
class MessageLog final : public MessageSink {
  public:
    explicit MessageLog(MessageSink& next) : next_(next) {}
    void ShowMessage(std::u16string_view text) override {
        last_ = text;
        shown_ = true;
        next_.ShowMessage(text);
    }
    // Whether a message came since Forget, and which (empty: one without a description).
    bool shown() const { return shown_; }
    const std::u16string& last() const { return last_; }
    void Forget() {
        last_.clear();
        shown_ = false;
    }

  private:
    MessageSink& next_;
    std::u16string last_;
    bool shown_ = false;
};

// The process's one evaluator and the calculator's registers. The evaluator asks the angle unit
// the application owns (the calculator window sets it and shows it); it outlives the session.
class CalculatorSession {
  public:
    CalculatorSession(MessageSink& messages, const AngleUnit& angleUnit)
        : angleUnit_(angleUnit), log_(messages), evaluator_(log_, AngleQuestion()) {}

    CalculatorSession(const CalculatorSession&) = delete;
    CalculatorSession& operator=(const CalculatorSession&) = delete;

    Evaluator& evaluator() { return evaluator_; }
    CalculatorRegisters& registers() { return registers_; }
    // The evaluator's messages as they pass.
    MessageLog& messageLog() { return log_; }
    // The angle question of every tool that computes with angles, the same as the evaluator's.
    quorvane::AngleQuestion AngleQuestion() const {
        return [&unit = angleUnit_] { return unit; };
    }

  private:
    const AngleUnit& angleUnit_;
    MessageLog log_;
    Evaluator evaluator_;
    CalculatorRegisters registers_;
};

}  // namespace quorvane::calculator

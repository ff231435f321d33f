#pragma once

// The calculator window's arithmetic, without widgets: the "=" key in both modes, the operator
// and function keys of normal mode, the memory register and the base conversions of the entry.
// OperandX and OperandY of the calculator's own evaluator registers are the registers of normal
// mode: only the calculator's evaluations write them, not those of the other windows sharing
// the evaluator.

#include <optional>
#include <string>
#include <string_view>

#include "calculator/bases.h"
#include "calculator/modes.h"
#include "engine/evaluator.h"

namespace quorvane::calculator {

// The calculator's module state, one per process, owned by the application.
struct CalculatorRegisters {
    std::u16string PendingOperator;
    // An operator key was pressed and "=" has not completed it yet.
    bool OperatorPending = false;
    // The entry shows a function of the right operand, computed while an operator was pending.
    bool RightOperandShown = false;
    double MemoryValue = 0.0;
    // The registers the calculator's evaluations wrote, each of them applied in turn.
    EvaluatorRegisters Operation;
    std::u16string UndoText;
    std::u16string RedoText;
};

// What a function key computes (the keypad's function keys of normal mode).
enum class FunctionKey {
    Sin,
    Cos,
    Tan,
    Ctg,
    ArcSin,
    ArcCos,
    ArcTan,
    ArcCtg,
    Ln,
    Exp,
    Factorial,
    SquareRoot,
    Square,
    TenToThe,
    Log,
    Reciprocal,
    Abs,
};

inline bool HasResultMark(std::u16string_view entry) {
    return !entry.empty() && entry.back() == u',';
}

// The operation a normal-mode "=" evaluated, its operands in decimal.
struct EvaluatedOperation {
    std::u16string left;
    std::u16string op;
    std::u16string right;
};

class Arithmetic {
  public:
    Arithmetic(Evaluator& evaluator, CalculatorRegisters& registers, MessageSink& messages)
        : evaluator_(evaluator), registers_(registers), messages_(messages) {}

    // The "=" key: rewrites the entry; false when it shows no number afterwards.
    bool Equals(std::u16string& entry, Mode mode, Base base);
    // What the last "=", or the operator key that completed a pending operation, evaluated in
    // normal mode; none after one in expression mode or a key that evaluated nothing.
    const std::optional<EvaluatedOperation>& LastOperation() const { return lastOperation_; }
    // Removes the result mark and reads the entry into OperandX; false (after a message) when
    // the entry is no number in the base.
    bool TakeEntryValue(std::u16string& entry, Base base);
    // "*", "-", "/", "+" or "^" in normal mode; a number entered since the last operator key
    // first completes the pending operation.
    void OperatorKey(std::u16string& entry, Base base, char16_t op);
    // A function key in normal mode; `name` is the function as the evaluator reads it ("sin",
    // "ex"). While an operator is pending it applies to the entry, the right operand, and the
    // left operand waits. True when the window is to switch to decimal.
    bool ApplyFunction(std::u16string& entry, Base base, FunctionKey key, std::u16string_view name);

    // "MS" and "M+" read the entry in the base it is shown in: false (after a message) when it
    // does not convert.
    bool MemoryStore(std::u16string& entry, Mode mode, Base base = Base::Decimal);
    bool MemoryAdd(std::u16string& entry, Mode mode, Base base = Base::Decimal);
    // The memory's value written in `base`.
    std::u16string MemoryText(Base base = Base::Decimal) const;
    // Leaving normal mode drops the operation under way.
    void ForgetPendingOperation();

    // The entry converted from one base to another, with the result mark; unchanged when the
    // bases are the same.
    void ConvertBase(std::u16string& entry, Base from, Base to);

  private:
    // The evaluator's result, its register writes applied to the calculator's registers.
    std::u16string Evaluate(std::u16string_view text);
    bool ReadEntry(std::u16string_view entry, double& value);
    bool ComputeFunction(std::u16string& entry, Base base, FunctionKey key,
                         std::u16string_view name);
    bool UpdateMemory(std::u16string& entry, Mode mode, Base base, bool add);
    std::u16string OperandText(double value) const;

    Evaluator& evaluator_;
    CalculatorRegisters& registers_;
    MessageSink& messages_;
    std::optional<EvaluatedOperation> lastOperation_;
};

}  // namespace quorvane::calculator

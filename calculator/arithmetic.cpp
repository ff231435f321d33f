#include "calculator/arithmetic.h"

#include <cmath>

#include "engine/numbertext.h"

namespace quorvane::calculator {

namespace {

std::u16string_view WithoutLast(std::u16string_view text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

bool IsNumber(std::u16string_view text) {
    std::u16string copy(text);  // the number test may rewrite its argument
    return IsNumberText(copy) == kYes;
}

// The function keys computed here rather than by the evaluator; a failure gives its
// description.
double ComputedWithoutEvaluator(FunctionKey key, double x) {
    double result = 0.0;
    switch (key) {
        case FunctionKey::SquareRoot:
            if (x < 0.0) throw NumberFailure{Failure::InvalidArgument};
            result = std::sqrt(x);
            break;
        case FunctionKey::Square:
            result = x * x;
            break;
        case FunctionKey::TenToThe:
            result = std::pow(10.0, x);
            break;
        case FunctionKey::Log:
            if (x <= 0.0) throw NumberFailure{Failure::InvalidArgument};
            result = std::log10(x);
            break;
        case FunctionKey::Reciprocal:
            if (x == 0.0) throw NumberFailure{Failure::DivisionByZero};
            result = 1.0 / x;
            break;
        default:
            break;
    }
    if (!std::isfinite(result)) throw NumberFailure{Failure::Overflow};
    return result;
}

}  // namespace

std::u16string Arithmetic::Evaluate(std::u16string_view text) {
    Evaluation evaluation = evaluator_.Evaluate(text);
    evaluation.registers.ApplyTo(registers_.Operation);
    return std::move(evaluation.text);
}

std::u16string Arithmetic::OperandText(double value) const {
    return FormatDouble(value);
}

bool Arithmetic::ReadEntry(std::u16string_view entry, double& value) {
    try {
        value = ParseNumber(entry);
        return true;
    } catch (const NumberFailure& failure) {
        messages_.ShowMessage(Describe(failure.failure));
        return false;
    }
}

bool Arithmetic::TakeEntryValue(std::u16string& entry, Base base) {
    if (HasResultMark(entry)) entry.pop_back();
    const std::u16string decimal =
        base == Base::Decimal ? entry : BaseToDecimal(entry, base, messages_);
    return ReadEntry(decimal, registers_.Operation.OperandX);
}

bool Arithmetic::Equals(std::u16string& entry, Mode mode, Base base) {
    lastOperation_.reset();
    if (base != Base::Decimal) {
        const bool marked = HasResultMark(entry);
        entry = BaseToDecimal(entry, base, messages_);
        if (marked) entry += u',';
    }
    if (mode == Mode::Expression) {
        entry = Evaluate(entry);
        return IsNumber(entry);
    }

    EvaluatorRegisters& operation = registers_.Operation;
    std::u16string text;
    if (registers_.RightOperandShown && HasResultMark(entry) && IsNumber(WithoutLast(entry))) {
        text = OperandText(operation.OperandX) + registers_.PendingOperator +
               std::u16string(WithoutLast(entry));
    } else if (IsNumber(entry)) {
        text = OperandText(operation.OperandX) + registers_.PendingOperator + entry;
    } else if (IsNumber(WithoutLast(entry))) {
        // "=" on a shown result repeats the last operation with the same right operand.
        operation.OperandX = ParseNumber(WithoutLast(entry));
        text = OperandText(operation.OperandX) + registers_.PendingOperator +
               OperandText(operation.OperandY);
    } else {
        messages_.ShowMessage(kErrorMark);
        return false;
    }
    // Every branch reads "left operand, operator, right operand".
    const std::u16string left = OperandText(operation.OperandX);
    lastOperation_ = {left, registers_.PendingOperator,
                      text.substr(left.size() + registers_.PendingOperator.size())};
    entry = Evaluate(text);
    const bool computed = IsNumber(entry);
    if (base != Base::Decimal) entry = DecimalToBase(entry, base, messages_);
    entry += u',';
    registers_.OperatorPending = false;
    registers_.RightOperandShown = false;
    return computed;
}

void Arithmetic::OperatorKey(std::u16string& entry, Base base, char16_t op) {
    // A number entered (or a function of it shown) while an operation is pending completes that
    // operation first, as a pocket calculator does: "2 + 3 +" shows 5 and adds the next number
    // to it. An operator right after another one only replaces it.
    const bool operandEntered = !HasResultMark(entry) || registers_.RightOperandShown;
    lastOperation_.reset();
    if (registers_.OperatorPending && operandEntered && !Equals(entry, Mode::Normal, base)) return;
    if (!TakeEntryValue(entry, base)) return;
    entry += u',';
    registers_.PendingOperator = std::u16string(1, op);
    registers_.OperatorPending = true;
    registers_.RightOperandShown = false;
}

bool Arithmetic::ApplyFunction(std::u16string& entry, Base base, FunctionKey key,
                               std::u16string_view name) {
    if (!registers_.OperatorPending) return ComputeFunction(entry, base, key, name);
    // The function reads its operand through OperandX, where the left operand waits.
    EvaluatorRegisters& operation = registers_.Operation;
    const double left = operation.OperandX;
    const bool toDecimal = ComputeFunction(entry, base, key, name);
    operation.OperandX = left;
    registers_.RightOperandShown = true;
    return toDecimal;
}

void Arithmetic::ForgetPendingOperation() {
    registers_.PendingOperator.clear();
    registers_.OperatorPending = false;
    registers_.RightOperandShown = false;
    registers_.Operation.OperandX = 0.0;
}

bool Arithmetic::ComputeFunction(std::u16string& entry, Base base, FunctionKey key,
                                 std::u16string_view name) {
    if (!TakeEntryValue(entry, base)) return false;
    const std::u16string x = OperandText(registers_.Operation.OperandX);
    switch (key) {
        case FunctionKey::Abs:
            // abs evaluates the entry's own text, not its decimal value, and keeps the base:
            // in another base its digits are read as decimal.
            entry = Evaluate(std::u16string(name) + entry);
            return false;
        case FunctionKey::Factorial:
            entry = Evaluate(x + std::u16string(name)) + u",";
            return true;
        case FunctionKey::SquareRoot:
        case FunctionKey::Square:
        case FunctionKey::TenToThe:
        case FunctionKey::Log:
        case FunctionKey::Reciprocal:
            try {
                entry = OperandText(ComputedWithoutEvaluator(key, registers_.Operation.OperandX)) +
                        u",";
                return true;
            } catch (const NumberFailure& failure) {
                messages_.ShowMessage(Describe(failure.failure));
                return false;
            }
        default:
            entry = Evaluate(std::u16string(name) + x) + u",";
            return true;
    }
}

bool Arithmetic::MemoryStore(std::u16string& entry, Mode mode, Base base) {
    return UpdateMemory(entry, mode, base, false);
}

bool Arithmetic::MemoryAdd(std::u16string& entry, Mode mode, Base base) {
    return UpdateMemory(entry, mode, base, true);
}

bool Arithmetic::UpdateMemory(std::u16string& entry, Mode mode, Base base, bool add) {
    double value = 0.0;
    // A shown result carries the mark; the number before it is what counts, read in the base
    // the entry is shown in.
    std::u16string number(HasResultMark(entry) ? WithoutLast(entry) : entry);
    if (base != Base::Decimal) {
        number = BaseToDecimal(number, base, messages_);
        if (!IsNumber(number)) return false;  // the conversion has said why
    }
    if (!ReadEntry(number, value)) return false;
    if (add) value += registers_.MemoryValue;
    if (!std::isfinite(value)) {
        messages_.ShowMessage(Describe(Failure::Overflow));
        return false;
    }
    registers_.MemoryValue = value;
    if (mode == Mode::Normal && !HasResultMark(entry)) entry += u',';
    return true;
}

std::u16string Arithmetic::MemoryText(Base base) const {
    const std::u16string decimal = OperandText(registers_.MemoryValue);
    return base == Base::Decimal ? decimal : DecimalToBase(decimal, base, messages_);
}

void Arithmetic::ConvertBase(std::u16string& entry, Base from, Base to) {
    if (from == to) return;
    if (from != Base::Decimal) entry = BaseToDecimal(entry, from, messages_);
    if (to != Base::Decimal) entry = DecimalToBase(entry, to, messages_);
    entry += u',';
}

}  // namespace quorvane::calculator

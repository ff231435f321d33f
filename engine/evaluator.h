#pragma once

// The expression engine: a string-rewriting evaluator that reduces one line of expression text to
// a number, and the shared number test. It knows nothing of any window: failures go to a message
// sink, and the angle unit is a question it asks.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gaptext.h"
#include "engine/messagesink.h"
#include "engine/numbertext.h"
#include "engine/resulttexts.h"

namespace quorvane {

// The unit of trigonometry's angles and of its inverses' results: a turn is 2 pi radians, 360
// degrees or 400 gradians.
enum class AngleUnit { Radians, Degrees, Gradians };

// Asked at each trigonometric step: which unit the angle is in.
using AngleQuestion = std::function<AngleUnit()>;

// "Yes" when the text converts to a number (and then rewrites it in canonical form, "1.50"
// becoming "1.5"); "No" otherwise, leaving the text untouched. A text ending in "," is never a
// number.
std::u16string_view IsNumberText(std::u16string& value);

// The registers of the last operation: its operands and result, and the lengths of the operands
// last read. The evaluator keeps none between calls; a caller that reads them keeps its own and
// applies each evaluation's writes to it.
struct EvaluatorRegisters {
    double OperandX = 0.0;
    double OperandY = 0.0;
    double ResultValue = 0.0;
    int LeftOperandLength = 0;
    int RightOperandLength = 0;
};

// The registers one evaluation (or one step of it) wrote, each the last value written; one it
// did not write has none.
struct RegisterWrites {
    std::optional<double> OperandX;
    std::optional<double> OperandY;
    std::optional<double> ResultValue;
    std::optional<int> LeftOperandLength;
    std::optional<int> RightOperandLength;

    void ApplyTo(EvaluatorRegisters& registers) const;
};

// What an evaluation gives: the result text and the registers it wrote.
struct Evaluation {
    std::u16string text;
    RegisterWrites registers;
};

// Ends an evaluation: the message to show and the value to return ("NULL" or the empty value).
// The operand readers throw it; Evaluate catches it.
struct EvaluationAborted {
    std::u16string message;
    std::u16string_view value;
};

struct OperatorToken;

class Evaluator {
  public:
    Evaluator(MessageSink& messages, AngleQuestion angleUnit);

    // The result as number text, "NULL" after a malformed expression or an arithmetic failure,
    // or the empty value after unbalanced brackets or an infinite tan/ctg in degrees or gradians;
    // and the registers the evaluation wrote. It depends on the text and the angle unit alone.
    Evaluation Evaluate(std::u16string_view text);
    // Evaluate's text, for the callers that keep no registers.
    std::u16string EvaluateExpression(std::u16string_view text) { return Evaluate(text).text; }

    // Every step scans the whole text again instead of only what the last step changed:
    // slower, the same results; the tests hold the fast scan against it.
    void SetFullScan(bool full) { fullScan_ = full; }

    const AngleQuestion& Question() const { return angleUnit_; }

    // The steps of a reduction, public so callers and tests can follow one step at a time.
    // Positions are 1-based, as in the text the user sees, and the text ends the expression; the
    // readers rewrite the markers they take in `text`, give the registers they wrote and throw
    // EvaluationAborted.
    std::u16string MarkMinusSigns(std::u16string_view text);
    RegisterWrites TakeBothOperands(std::u16string& text, int position, int tokenLength, int level);
    RegisterWrites TakeRightOperand(std::u16string& text, int position, int tokenLength, int level);
    RegisterWrites TakeLeftOperand(std::u16string& text, int position, int tokenLength, int level);

  private:
    // The working text of one call, and the length the right operand reader may reach.
    struct Working {
        std::u16string WorkText;
        int ExprLength = 0;
    };
    // The operand-operator-operand span an operation replaced, and its result's length.
    struct Span {
        std::size_t first, last, resultLength;
    };
    // What the reduction of one group knows between steps, so that a long text is not scanned
    // whole at every step: where the last step changed it, and for each level where no token
    // can start (before prefixEnd and from suffixStart on).
    struct Progress {
        struct Clean {
            std::size_t prefixEnd = 0;
            std::size_t suffixStart = std::u16string::npos;
        };
        std::size_t changedFrom = 0;
        std::size_t changedTo = std::u16string::npos;
        std::array<Clean, 5> clean{};
        void Changed(Span span, std::size_t oldLength, std::size_t newLength);
    };

    std::u16string Reduce(std::u16string_view text);
    void StartStep(std::u16string_view text);
    bool KeepSingleNumber(std::size_t first, std::size_t last);
    void ReduceGroup();
    void SettleGroupSign();
    std::size_t LeadingSigns() const;
    std::size_t FunctionAppliedFirst(std::size_t opening, std::size_t closing) const;
    std::optional<Span> ReduceOnce(Progress& progress);
    bool RulesOutNumber(Span span) const;
    std::optional<std::u16string_view> NumberFrom(std::size_t start);
    const OperatorToken* FindToken(std::size_t& index, int& level, Progress& progress);
    Span Perform(const OperatorToken& token, std::size_t index);
    void MarkMinusSignsIn(std::size_t start, std::size_t end);
    double Compute(const OperatorToken& token);
    std::size_t NextMinus(std::size_t from, std::size_t end);
    std::size_t NextMarker(std::size_t from, std::size_t end);
    void CancelMarkerRuns(std::size_t start, std::size_t end);
    // Each gives the length of the operand it read.
    std::size_t ReadLeftOperand(int position, int level);
    std::size_t ReadRightOperand(int position, int tokenLength, int level, bool prefixReader);
    void SettleOperandY();

    MessageSink& messages_;
    AngleQuestion angleUnit_;
    AngleUnit unit_ = AngleUnit::Radians;  // the answer for the trigonometric step under way
    bool fullScan_ = false;
    Working state_;
    RegisterWrites writes_;  // the registers the call under way has written
    GapText text_;           // the group being reduced; WorkText holds the whole text meanwhile
    // A kept number's text, converted into OperandY only when no later step sets it first.
    NumberText pendingOperandY_;
};

}  // namespace quorvane

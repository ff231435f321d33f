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

// The working state, kept between calls. OperandX, OperandY and ResultValue hold the last
// operation's values after a call; the calculator reads and writes them.
struct EvaluatorState {
    std::u16string WorkText;
    int ExprLength = 0;
    std::u16string OuterLeft;
    std::u16string OuterRight;
    bool NoBracketsLeft = false;
    double OperandX = 0.0;
    double OperandY = 0.0;
    double ResultValue = 0.0;
    int LeftOperandLength = 0;
    int RightOperandLength = 0;
};

// Ends an evaluation: the message to show and the value to return ("NULL" or the empty value).
// The operand readers throw it; EvaluateExpression catches it.
struct EvaluationAborted {
    std::u16string message;
    std::u16string_view value;
};

struct OperatorToken;

class Evaluator {
  public:
    Evaluator(MessageSink& messages, AngleQuestion angleUnit);

    // The result as number text, "NULL" after a malformed expression or an arithmetic failure,
    // or the empty value after unbalanced brackets or an infinite tan/ctg in degrees or gradians.
    std::u16string EvaluateExpression(std::u16string_view text);

    // Every step scans the whole text again instead of only what the last step changed:
    // slower, the same results; the tests hold the fast scan against it.
    void SetFullScan(bool full) { fullScan_ = full; }

    const AngleQuestion& Question() const { return angleUnit_; }

    EvaluatorState& State() { return state_; }
    const EvaluatorState& State() const { return state_; }

    // The steps of a reduction, public so callers and tests can follow one step at a time.
    // Positions are 1-based, as in the text the user sees; the readers throw EvaluationAborted.
    void MarkMinusSigns();
    void TakeBothOperands(std::u16string& text, int position, int tokenLength, int level);
    void TakeRightOperand(std::u16string& text, int position, int tokenLength, int level);
    void TakeLeftOperand(std::u16string& text, int position, int tokenLength, int level);

  private:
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

    std::u16string Evaluate(std::u16string_view text);
    bool KeepSingleNumber(std::size_t first, std::size_t last);
    void ReduceGroup();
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
    void ReadLeftOperand(int position, int level);
    void ReadRightOperand(int position, int tokenLength, int level, bool prefixReader);
    void SettleOperandY();

    MessageSink& messages_;
    AngleQuestion angleUnit_;
    AngleUnit unit_ = AngleUnit::Radians;  // the answer for the trigonometric step under way
    bool fullScan_ = false;
    EvaluatorState state_;
    GapText text_;  // the group being reduced; WorkText holds the whole text meanwhile
    // A kept number's text, converted into OperandY only when no later step sets it first.
    NumberText pendingOperandY_;
};

}  // namespace quorvane

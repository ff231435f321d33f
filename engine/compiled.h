#pragma once

// An expression compiled once and evaluated for many values of its variable "A": what the
// plotter, the statistics sums and the command line evaluate again and again. The program keeps
// the engine's own rules, not ordinary maths: groups innermost first and the passes by level,
// leftmost first; the sign markers a negative number gets from where it stands; every
// intermediate result rounded to the 15 significant digits the engine writes, so each operand is
// exactly the number the text engine would read back. A value the program does not model (a
// failure, a message, a text that would grow past a limit, a run of sign markers) is left to the
// text engine, so the outcome is always the text engine's; only a caller that needs no message
// (Sample) hears of a failure from the program: the same operation on the same operands fails in
// the text engine too.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluator.h"

namespace quorvane {

// A program's planning records, defined where programs are made (compiled.cpp): nothing outside
// reads them.
namespace compiled {
struct Element;
struct Group;
struct Reduction;
struct Slotted;
struct MinusSign;
struct Step;
}  // namespace compiled

class CompiledExpression {
  public:
    CompiledExpression();
    ~CompiledExpression();
    CompiledExpression(const CompiledExpression&);
    CompiledExpression(CompiledExpression&&) noexcept;
    CompiledExpression& operator=(const CompiledExpression&);
    CompiledExpression& operator=(CompiledExpression&&) noexcept;

    // How many values a lanes call takes at once.
    static constexpr std::size_t kLanes = 8;

    // The text's value with every "A" replaced by "(" + the number text of `a` + ")", as the
    // text engine's evaluation of that text gives it; nullopt when this value is for the text
    // engine. Without the registers, whose bookkeeping the program then skips: for callers that
    // keep none. ValueLanes is EvaluateLanes' counterpart.
    std::optional<double> Value(double a, const AngleQuestion& angleUnit) const;
    void ValueLanes(std::span<const double, kLanes> a, const AngleQuestion& angleUnit,
                    std::span<std::optional<double>, kLanes> values) const;

    // Value and ValueLanes for callers that need no message where the value is undefined (the
    // plotter's samples): NaN where the text engine's evaluation certainly ends with a failure
    // (an operation outside its domain, as ln at 0 or below), whose message only the text engine
    // gives.
    std::optional<double> Sample(double a, const AngleQuestion& angleUnit) const;
    void SampleLanes(std::span<const double, kLanes> a, const AngleQuestion& angleUnit,
                     std::span<std::optional<double>, kLanes> values) const;

    // What one value's evaluation gave: its value and the registers it wrote, or not modelled,
    // for the text engine.
    struct Outcome {
        bool modelled = false;
        double value = 0.0;
        RegisterWrites registers;
    };
    // Evaluates kLanes values at once, as EvaluateText each, their steps taken in turn so that
    // the processor overlaps them.
    void EvaluateLanes(std::span<const double, kLanes> a, const AngleQuestion& angleUnit,
                       std::span<Outcome, kLanes> out) const;

    // What `evaluator` gives for Substituted(a): the result text, the messages and the registers
    // written, through the program where it models the value. `modelled`, when given, says
    // whether the program gave it: the text is then a written number's, which reads back as one.
    Evaluation EvaluateText(double a, Evaluator& evaluator, bool* modelled = nullptr) const;

    // EvaluateText's result text without the registers, for callers that keep none: only a
    // value the program leaves to the text engine goes to `evaluator`.
    std::u16string ValueText(double a, Evaluator& evaluator, bool* modelled = nullptr) const;

    // The text the program stands for at `a`.
    std::u16string Substituted(double a) const;

    // Compiles `text` into this program, reusing its storage (a caller compiling line after
    // line allocates nothing once the storage has grown); false, leaving an empty program that
    // must not be evaluated, when the text is outside what programs model.
    bool Assign(std::u16string_view text);

    // The program of a sum text "t1+t2+…" (or "t1x2+t2x2+…" for squares, the first term without
    // "x2" when it is a running total) without reading it: `terms` are the values of its terms,
    // each written in the text in the plain written form (FormatNumber's, with its sign), and
    // `text` is that text, for the values the program gives to the text engine. False as Assign.
    bool AssignSum(std::u16string_view text, std::span<const double> terms, bool squares,
                   bool totalFirst);

  private:
    void Clear();
    bool Plan();
    // N values at once, in working arrays of kSlots slots; with kRegisters, also the registers
    // each leaves, in `out`.
    // `failedAsNaN`: a value whose evaluation fails is NaN, not nullopt.
    template <std::size_t N, bool kRegisters, std::size_t kSlots>
    void Run(const double* a, const AngleQuestion& angleUnit, bool failedAsNaN,
             std::optional<double>* value, Outcome* out) const;
    void RunLanes(std::span<const double, kLanes> a, const AngleQuestion& angleUnit,
                  bool failedAsNaN, std::span<std::optional<double>, kLanes> values) const;

    std::u16string text_;
    std::vector<compiled::Group>
        groups_;  // the whole text first, then in the order the text has them
    std::vector<compiled::Element> elements_;
    std::vector<compiled::Element> scratch_;  // the parser's
    std::vector<int> order_;
    std::vector<std::size_t> positions_;  // where each group opens in the text
    std::vector<int> sequence_;  // the order the text engine reduces groups: whole text last
    std::vector<compiled::Reduction> plan_;
    std::vector<compiled::Slotted> literals_, groupSlots_;
    std::vector<compiled::MinusSign> minusSigns_;
    std::vector<compiled::Step> steps_;
    std::vector<int> typed_;       // by slot: a typed number's length when not written, else 0
    std::size_t fixedLength_ = 0;  // the text without its "A"s
    std::size_t variables_ = 0;
    std::size_t slots_ = 0;        // the numbers and names of all groups, each in its slot
    bool lengthsChecked_ = false;  // no value can take a bracket past the engine's limit
};

// The result text the text engine leaves for a value a program gave: its sign (a negative
// zero's too) and the magnitude's number text.
NumberText WrittenResult(double value);

// The program for `text`, or nullopt when the text is outside what programs model (the text
// engine then evaluates it as always).
std::optional<CompiledExpression> Compile(std::u16string_view text);

}  // namespace quorvane

#pragma once

// Sampling a definition into the function record: `EvaluateAtX` (the variable "A" replaced by
// the number in brackets, through the one evaluator), `SampleFunction`, the explicit and the two
// parametric passes, the polar conversion, with progress in hundredths through a callback that
// can stop the run. The new record is built aside and replaces the current one only at the end.
// Each definition is compiled once (engine/compiled.h) and sampled through the program, with the
// text engine for any sample the program leaves to it: the same results as substituting and
// evaluating every sample.

#include <functional>
#include <string>
#include <string_view>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

// Progress in hundredths of the point count (0..100) after each sample; false stops the run.
using SampleProgress = std::function<bool(int hundredths)>;

inline constexpr int kMaxExpressionLength = 255;
inline constexpr std::u16string_view kPointCountMessage = u"取点数必须是2到32767之间的整数！";

// What the definition dialog holds when "完  成" is clicked.
struct Definition {
    bool Parametric = false;      // `Check1`
    std::u16string FunExpr;       // explicit: the expression; parametric: the Y (or p) expression
    std::u16string FunExprX;      // parametric: the X (or θ) expression
    bool CustomInterval = false;  // `Xself` / `Canself`
    std::u16string Lower;         // `Text1(0)` / `Text1(2)`
    std::u16string Upper;         // `Text1(1)` / `Text1(3)`
    std::u16string PointCount = u"500";  // `Comfunnumber`'s text
    bool operator==(const Definition&) const = default;
};

enum class SampleOutcome {
    Complete,  // every sample was computed and is defined
    Gaps,      // every sample was computed; where the function is undefined the record has a
               // gap, and the caller says kPartlyUndefined once
    Partial,   // the run was stopped; the samples before it are kept and the record holds just them
    Refused,   // nothing changed: a bound or the point count failed (its message was shown)
    Stopped,   // the progress callback stopped the run before a point could be drawn; nothing
               // changed
    Undefined,  // nothing changed: no sample is defined (the engine's message for the first one
                // was shown)
};

class Sampler {
  public:
    // The angle question is the evaluator's own, so a curve's trigonometry and its polar
    // conversion always agree.
    Sampler(Evaluator& evaluator, AngleQuestion angleUnit, MessageSink& messages);

    // The evaluator's result for `expression` with every "A" replaced by "(" + number text of x
    // + ")". Throws NumberFailure{Overflow} when the text would exceed 255 characters.
    std::u16string EvaluateAtX(std::u16string_view expression, double x);

    // Fills XValues, YValues, YMax, YMin of `function` from its FunExpr, XStart, XEnd and
    // PointCount() (>= 2: the caller sizes the record first), upwards from XStart. A sample where
    // the function is undefined is NaN and shows no message (FirstFailure() keeps the engine's
    // message for the first one); YMax and YMin are over the defined samples. Stops when the
    // progress callback says so; returns the number of samples computed (the arrays keep
    // PointCount() samples, zero past those).
    int SampleFunction(PlotFunction& function, const SampleProgress& progress);

    // "Define and draw" up to the drawing: samples `definition` over its interval (or the
    // window's visible range), converts polar samples to the plane, and replaces `record` unless
    // the outcome is Refused. The caller then draws the record in `FunctionColour`.
    SampleOutcome Define(const Definition& definition, const UserWindow& visible, bool polar,
                         PlotFunction& record, const SampleProgress& progress);

    // p = YValues[i], θ = XValues[i] (in the unit the angle question answers) become the plane
    // point (p cos θ, p sin θ).
    void ConvertPolar(PlotFunction& function) const;

    // The engine's message for the first undefined sample of the last pass, empty when every
    // sample was defined.
    const std::u16string& FirstFailure() const { return firstFailure_; }

  private:
    AngleUnit Unit() const;
    double BoundValue(std::u16string_view text);
    int Sample(PlotFunction& function, int limit, const SampleProgress& progress);

    Evaluator& evaluator_;
    AngleQuestion angleUnit_;
    MessageSink& messages_;
    bool stopped_ = false;  // the last pass was stopped by its progress callback
    std::u16string firstFailure_;
};

}  // namespace quorvane::plotter

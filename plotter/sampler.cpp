#include "plotter/sampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/compiled.h"
#include "engine/numbertext.h"
#include "engine/operations.h"
#include "plotter/substitution.h"

namespace quorvane::plotter {

namespace {

std::optional<int> PointCountOf(std::u16string_view text) {
    const std::optional<double> value = TryParseNumber(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (!(rounded >= 2.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// Keeps the first message of the samples' evaluations: an undefined sample is a gap, not a
// message box.
class FirstMessage final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view text) override {
        if (first.empty()) first = text;
    }
    std::u16string first;
};

// YMax and YMin widened to the defined sample y; `any` says whether they hold a sample yet.
void Widen(PlotFunction& function, double y, bool& any) {
    if (!any || y > function.YMax) function.YMax = y;
    if (!any || y < function.YMin) function.YMin = y;
    any = true;
}

// YMax and YMin over the samples where both coordinates are defined; 0 when none is.
void TakeExtremes(PlotFunction& function, int count) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const double y = function.YValues[i];
        if (SampleDefined(function.XValues[i], y)) Widen(function, y, any);
    }
    if (!any) function.YMax = function.YMin = 0.0;
}

int DefinedCount(const PlotFunction& function) {
    int defined = 0;
    for (int i = 0; i < function.PointCount(); ++i)
        defined += SampleDefined(function.XValues[i], function.YValues[i]) ? 1 : 0;
    return defined;
}

// The abscissas of the first `count` samples, upwards from `start` by `step` (added in turn, so
// each sample sits where the running sum puts it).
std::vector<double> SampleXs(double start, double step, int count) {
    std::vector<double> xs(static_cast<std::size_t>(count));
    double x = start;
    for (double& at : xs) {
        at = x;
        x += step;
    }
    return xs;
}

constexpr auto kSampleLanes = static_cast<int>(CompiledExpression::kLanes);

// One pass's evaluation of an expression's samples. One program for the pass; a sample it does
// not model goes to the text engine. The samples' registers are nobody's. Samples go through the
// program a few at a time, whose steps the processor overlaps. An undefined sample's messages go
// to the pass's own sink; the evaluator keeps nothing between calls, so a second one over the
// same angle question gives the same values.
class SamplePass {
  public:
    SamplePass(const Evaluator& evaluator, const std::u16string& expression)
        : question_(evaluator.Question()), quiet_(failures_, evaluator.Question()) {
        try {
            substitution_.emplace(expression);
        } catch (const NumberFailure& failure) {
            failures_.ShowMessage(Describe(failure.failure));
        }
        if (substitution_) program_ = Compile(expression);
    }
    SamplePass(const SamplePass&) = delete;
    SamplePass& operator=(const SamplePass&) = delete;

    // Runs the program over the lanes of samples from `from` on (the last sample repeated past
    // the end).
    void Ahead(const std::vector<double>& xs, int from) {
        if (!program_) return;
        const int last = static_cast<int>(xs.size()) - 1;
        std::array<double, CompiledExpression::kLanes> ahead;
        for (int k = 0; k < kSampleLanes; ++k)
            ahead[static_cast<std::size_t>(k)] =
                xs[static_cast<std::size_t>(std::min(from + k, last))];
        program_->SampleLanes(ahead, question_, lanes_);
    }

    // The sample at `at`, the lane'th of the last Ahead; NaN where it is undefined.
    double Value(double at, int lane) {
        const std::optional<double>& value = lanes_[static_cast<std::size_t>(lane)];
        // A sample the program knows undefined needs the text engine only for the message of
        // the first.
        if (program_ && value && !(std::isnan(*value) && failures_.first.empty())) return *value;
        if (!substitution_) return kUndefined;
        try {
            return ParseNumber(quiet_.EvaluateExpression(substitution_->With(at)));
        } catch (const NumberFailure& failure) {
            // The evaluator's own message, when it gave one, says why.
            failures_.ShowMessage(Describe(failure.failure));
        }
        return kUndefined;
    }

    const std::u16string& FirstFailure() const { return failures_.first; }

  private:
    const AngleQuestion& question_;
    FirstMessage failures_;
    Evaluator quiet_;
    std::optional<Substitution> substitution_;
    std::optional<CompiledExpression> program_;
    std::array<std::optional<double>, CompiledExpression::kLanes> lanes_;
};

}  // namespace

Sampler::Sampler(Evaluator& evaluator, AngleQuestion angleUnit, MessageSink& messages)
    : evaluator_(evaluator), angleUnit_(std::move(angleUnit)), messages_(messages) {}

AngleUnit Sampler::Unit() const {
    return angleUnit_ ? angleUnit_() : AngleUnit::Radians;
}

std::u16string Sampler::EvaluateAtX(std::u16string_view expression, double x) {
    return evaluator_.EvaluateExpression(Substitution(expression).With(x));
}

int Sampler::SampleFunction(PlotFunction& function, const SampleProgress& progress) {
    return Sample(function, function.PointCount(), progress);
}

int Sampler::Sample(PlotFunction& function, int limit, const SampleProgress& progress) {
    stopped_ = false;
    firstFailure_.clear();
    const int n = function.PointCount();
    function.Resize(n);
    if (n < 1) return 0;
    const double step = n > 1 ? std::fabs(function.XEnd - function.XStart) / (n - 1) : 0.0;
    const int divisor = std::max(1, n / 100);
    if (progress && !progress(0)) {
        stopped_ = true;
        return 0;
    }
    const int count = std::max(0, std::min(n, limit));
    const std::vector<double> xs = SampleXs(function.XStart, step, count);
    SamplePass pass(evaluator_, function.FunExpr);
    bool anyDefined = false;
    for (int from = 0; from < count; from += kSampleLanes) {
        pass.Ahead(xs, from);
        const int to = std::min(from + kSampleLanes, count);
        for (int i = from; i < to; ++i) {
            const double at = xs[static_cast<std::size_t>(i)];
            const double y = pass.Value(at, i - from);
            function.XValues[i] = at;
            function.YValues[i] = y;
            if (SampleDefined(at, y)) Widen(function, y, anyDefined);
            if (progress && !progress(std::min(100, (i + 1) / divisor))) {
                stopped_ = true;
                firstFailure_ = pass.FirstFailure();
                return i + 1;
            }
        }
    }
    firstFailure_ = pass.FirstFailure();
    return count;
}

double Sampler::BoundValue(std::u16string_view text) {
    return ParseNumber(evaluator_.EvaluateExpression(text));
}

SampleOutcome Sampler::Define(const Definition& definition, const UserWindow& visible, bool polar,
                              PlotFunction& record, const SampleProgress& progress) {
    const std::optional<int> count = PointCountOf(definition.PointCount);
    if (!count) {
        messages_.ShowMessage(kPointCountMessage);
        return SampleOutcome::Refused;
    }
    PlotFunction next;
    next.Resize(*count);
    if (definition.CustomInterval) {
        const double margin = definition.Parametric ? 0.0000001 : 0.0001;
        try {
            next.XEnd = BoundValue(definition.Upper) - margin;
            next.XStart = BoundValue(definition.Lower) + margin;
        } catch (const NumberFailure& failure) {
            messages_.ShowMessage(Describe(failure.failure));
            return SampleOutcome::Refused;
        }
    } else {
        next.XStart = visible.ScaleLeft;
        next.XEnd = visible.ScaleLeft + visible.ScaleWidth;
    }

    int valid = 0;
    std::u16string failure;
    if (!definition.Parametric) {
        next.FunExpr = definition.FunExpr;
        valid = SampleFunction(next, progress);
        failure = firstFailure_;
    } else {
        next.FunExpr = definition.FunExprX;
        const int first = SampleFunction(next, progress);
        if (stopped_) return SampleOutcome::Stopped;
        failure = firstFailure_;
        const std::vector<double> xs = next.YValues;
        next.FunExprX = next.FunExpr;
        next.FunExpr = definition.FunExpr;
        // The second pass needs only the samples the first one gave.
        valid = Sample(next, first, progress);
        if (failure.empty()) failure = firstFailure_;
        next.XValues = xs;
        // A sample is defined where both x(t) and y(t) are; the extremes are over those.
        TakeExtremes(next, valid);
        double largest = 0.0;
        bool any = false;
        for (int i = 0; i < valid; ++i) {
            if (!SampleDefined(next.XValues[i], next.YValues[i])) continue;
            if (!any || next.XValues[i] > largest) largest = next.XValues[i];
            any = true;
        }
        next.XTMax = largest;
        next.XEnd = next.XTMax;
    }
    // A stopped run keeps what it computed, as a failing sample does; with nothing to draw it
    // changes nothing.
    if (stopped_ && valid == 0) return SampleOutcome::Stopped;
    next.XValues.resize(static_cast<std::size_t>(valid));
    next.YValues.resize(static_cast<std::size_t>(valid));
    const int defined = DefinedCount(next);
    if (defined == 0 && !stopped_) {
        messages_.ShowMessage(failure.empty() ? Describe(Failure::TypeMismatch)
                                              : std::u16string_view(failure));
        return SampleOutcome::Undefined;
    }
    if (polar) ConvertPolar(next);
    record = std::move(next);
    if (stopped_) return SampleOutcome::Partial;
    return defined == valid ? SampleOutcome::Complete : SampleOutcome::Gaps;
}

void Sampler::ConvertPolar(PlotFunction& function) const {
    // Half a turn in the unit: radians are left as they are.
    const AngleUnit unit = Unit();
    const double halfTurn = unit == AngleUnit::Degrees    ? 180.0
                            : unit == AngleUnit::Gradians ? 200.0
                                                          : 0.0;
    const int count = function.PointCount();
    for (int i = 0; i < count; ++i) {
        const double p = function.YValues[i];
        double theta = function.XValues[i];
        if (halfTurn != 0.0) theta = theta * kPi / halfTurn;
        function.YValues[i] = p * std::sin(theta);
        function.XValues[i] = p * std::cos(theta);
    }
}

}  // namespace quorvane::plotter

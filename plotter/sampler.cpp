#include "plotter/sampler.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/numbertext.h"

namespace quorvane::plotter {

namespace {

constexpr double kPi = 3.14159265358979;

// The expression cut at every "A", so that each sample only joins the pieces around its number.
class Substitution {
  public:
    explicit Substitution(std::u16string_view expression) {
        if (expression.size() > kMaxExpressionLength) throw NumberFailure{Failure::Overflow};
        std::size_t from = 0;
        for (std::size_t at; (at = expression.find(u'A', from)) != std::u16string_view::npos;
             from = at + 1) {
            pieces_.emplace_back(expression.substr(from, at - from));
        }
        pieces_.emplace_back(expression.substr(from));
        for (const std::u16string& piece : pieces_)
            fixedLength_ += piece.size();
    }

    // Every "A" replaced by "(" + the number text of x + ")"; each replacement lengthens the
    // text, so the limit holds after every one exactly when it holds for the whole.
    std::u16string With(double x) const {
        std::u16string number(1, u'(');
        number += FormatDouble(x);
        number += u')';
        const std::size_t length = fixedLength_ + (pieces_.size() - 1) * number.size();
        if (length > kMaxExpressionLength) throw NumberFailure{Failure::Overflow};
        std::u16string text;
        text.reserve(length);
        text += pieces_.front();
        for (std::size_t i = 1; i < pieces_.size(); ++i) {
            text += number;
            text += pieces_[i];
        }
        return text;
    }

  private:
    std::vector<std::u16string> pieces_;
    std::size_t fixedLength_ = 0;
};

std::optional<int> PointCountOf(std::u16string_view text) {
    const std::optional<double> value = TryParseNumber(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (!(rounded >= 2.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace

Sampler::Sampler(Evaluator& evaluator, const DegreeQuestion& isDegrees, MessageSink& messages)
    : evaluator_(evaluator), isDegrees_(isDegrees), messages_(messages) {}

std::u16string Sampler::EvaluateAtX(std::u16string_view expression, double x) {
    return evaluator_.EvaluateExpression(Substitution(expression).With(x));
}

int Sampler::SampleFunction(PlotFunction& function, const SampleProgress& progress) {
    return Sample(function, function.PointCount, progress);
}

int Sampler::Sample(PlotFunction& function, int limit, const SampleProgress& progress) {
    stopped_ = false;
    const int n = function.PointCount;
    function.XValues.Redim(n);
    function.YValues.Redim(n);
    if (n < 1) return 0;
    const double step = n > 1 ? std::fabs(function.XEnd - function.XStart) / (n - 1) : 0.0;
    const int divisor = std::max(1, n / 100);
    if (progress && !progress(0)) {
        stopped_ = true;
        return 0;
    }
    double x = function.XStart;
    int i = 1;
    try {
        const Substitution substitution(function.FunExpr);
        for (; i <= std::min(n, limit); ++i) {
            function.XValues(i) = x;
            const double y = ParseNumber(evaluator_.EvaluateExpression(substitution.With(x)));
            function.YValues(i) = y;
            if (i == 1 || y > function.YMax) function.YMax = y;
            if (i == 1 || y < function.YMin) function.YMin = y;
            x += step;
            if (progress && !progress(std::min(100, i / divisor))) {
                stopped_ = true;
                return i;
            }
        }
    } catch (const NumberFailure& failure) {
        messages_.ShowMessage(Describe(failure.failure));
        return i - 1;
    }
    return i - 1;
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
    next.PointCount = static_cast<std::int16_t>(*count);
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
    if (!definition.Parametric) {
        next.FunExpr = definition.FunExpr;
        valid = SampleFunction(next, progress);
    } else {
        next.FunExpr = definition.FunExprX;
        const int first = SampleFunction(next, progress);
        if (stopped_) return SampleOutcome::Stopped;
        const SampleArray xs = next.YValues;
        next.XTMax = next.YMax;
        next.FunExprX = next.FunExpr;
        next.FunExpr = definition.FunExpr;
        next.YMax = next.YMin = 0.0;
        // The second pass needs only the samples the first one gave.
        valid = Sample(next, first, progress);
        next.XValues = xs;
        next.XEnd = next.XTMax;
    }
    // A stopped run keeps what it computed, as a failing sample does; with nothing to draw it
    // changes nothing.
    if (stopped_ && valid == 0) return SampleOutcome::Stopped;
    next.PointCount = static_cast<std::int16_t>(valid);
    next.XValues.Keep(valid);
    next.YValues.Keep(valid);
    if (polar) ConvertPolar(next);
    record = std::move(next);
    return valid == *count ? SampleOutcome::Complete : SampleOutcome::Partial;
}

void Sampler::ConvertPolar(PlotFunction& function) const {
    const bool degrees = isDegrees_ && isDegrees_();
    const int count = std::min(function.XValues.Count(), function.YValues.Count());
    for (int i = 1; i <= count; ++i) {
        const double p = function.YValues(i);
        double theta = function.XValues(i);
        if (degrees) theta = theta * kPi / 180.0;
        function.YValues(i) = p * std::sin(theta);
        function.XValues(i) = p * std::cos(theta);
    }
}

}  // namespace quorvane::plotter

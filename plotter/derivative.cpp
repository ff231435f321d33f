#include "plotter/derivative.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/expressionfunction.h"
#include "engine/messagesink.h"
#include "plotter/curvelist.h"
#include "plotter/sampler.h"

namespace quorvane::plotter {

namespace {

// The steps, relative to max(1, |x| / 64). The engine's values carry about 5E-15 of relative
// error: the first derivative's rounding error is near 1E-14 / h, the second's 1E-14 / h², and
// one Richardson step leaves a truncation error of order h⁴. Far from the origin the step grows
// with x, whose 15 digits the engine takes.
constexpr double kFirstStep = 1.0 / 512;
constexpr double kSecondStep = 1.0 / 64;

std::optional<double> FirstDifference(const analysis::RealFunction& f, double x, double h) {
    const std::optional<double> ahead = f(x + h);
    const std::optional<double> behind = f(x - h);
    if (!ahead || !behind) return std::nullopt;
    return (*ahead - *behind) / (2 * h);
}

std::optional<double> SecondDifference(const analysis::RealFunction& f, double x, double at,
                                       double h) {
    const std::optional<double> ahead = f(x + h);
    const std::optional<double> behind = f(x - h);
    if (!ahead || !behind) return std::nullopt;
    return (*ahead - 2 * at + *behind) / (h * h);
}

}  // namespace

std::optional<double> DerivativeAt(const analysis::RealFunction& f, double x, int order) {
    if (order == 0) return f(x);
    const double scale = std::max(1.0, std::fabs(x) / 64);
    std::optional<double> coarse, fine;
    if (order == 1) {
        const double h = kFirstStep * scale;
        coarse = FirstDifference(f, x, h);
        fine = FirstDifference(f, x, h / 2);
    } else if (order == 2) {
        const std::optional<double> at = f(x);
        if (!at) return std::nullopt;
        const double h = kSecondStep * scale;
        coarse = SecondDifference(f, x, *at, h);
        fine = SecondDifference(f, x, *at, h / 2);
    }
    if (!coarse || !fine) return std::nullopt;
    const double value = (4 * *fine - *coarse) / 3;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

analysis::RealFunction DerivativeOf(analysis::RealFunction f, int order) {
    if (order == 0) return f;
    return [f = std::move(f), order](double x) { return DerivativeAt(f, x, order); };
}

void SampleDerivative(const analysis::RealFunction& f, int order, PlotFunction& record) {
    const int count = record.PointCount();
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const double x = record.XValues[i];
        const std::optional<double> d = std::isfinite(x) ? DerivativeAt(f, x, order) : std::nullopt;
        const double y = d.value_or(std::numeric_limits<double>::quiet_NaN());
        record.YValues[i] = y;
        if (!d) continue;
        if (!any || y > record.YMax) record.YMax = y;
        if (!any || y < record.YMin) record.YMin = y;
        any = true;
    }
    if (!any) record.YMax = record.YMin = 0.0;
}

Curve DerivedCurve(const Curve& parent, const DerivativeText& exact, Evaluator& evaluator,
                   const AngleQuestion& angleUnit, const UserWindow& visible) {
    Curve derived = parent;
    derived.dashed = true;
    const int order = parent.derivative + 1;
    if (exact) {
        if (const std::optional<std::u16string> text =
                exact(parent.definition.FunExpr, angleUnit(), order)) {
            Curve curve = derived;
            curve.derivative = 0;
            curve.definition.FunExpr = *text;
            NullMessageSink quiet;
            Sampler sampler(evaluator, angleUnit, quiet);
            const SampleOutcome outcome =
                sampler.Define(curve.definition, visible, false, curve.record, {});
            if (outcome == SampleOutcome::Complete || outcome == SampleOutcome::Gaps) return curve;
        }
    }
    derived.derivative = order;
    analysis::ExpressionFunction f(derived.definition.FunExpr, angleUnit);
    SampleDerivative(f.AsFunction(), order, derived.record);
    return derived;
}

std::optional<TangentPoint> TangentAt(const Curve& curve, double x0, const DerivativeText& exact,
                                      const AngleQuestion& angleUnit) {
    analysis::ExpressionFunction f(curve.definition.FunExpr, angleUnit);
    // The order-th derivative of f at x0: from its exact text where there is one (order 0 is f),
    // else by differences.
    const auto derivative = [&](int order) -> std::optional<double> {
        if (order == 0) return f(x0);
        if (exact && order <= kMaxDerivativeOrder) {
            if (const std::optional<std::u16string> text =
                    exact(curve.definition.FunExpr, angleUnit(), order)) {
                if (const std::optional<double> value =
                        analysis::ExpressionFunction(*text, angleUnit)(x0))
                    return value;
            }
        }
        if (order <= kMaxDerivativeOrder) return DerivativeAt(f.AsFunction(), x0, order);
        return DerivativeAt(DerivativeOf(f.AsFunction(), order - 1), x0, 1);
    };
    const std::optional<double> y = derivative(curve.derivative);
    if (!y) return std::nullopt;
    const std::optional<double> slope = derivative(curve.derivative + 1);
    if (!slope) return std::nullopt;
    return TangentPoint{*y, *slope};
}

}  // namespace quorvane::plotter

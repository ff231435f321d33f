// The plotter frame's function list: the dock follows the active window's curves, and its rows
// show, hide, colour, edit and remove them.
#include <QMdiArea>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/analysisresults.h"
#include "plotter/derivative.h"
#include "plotter/drawingcanvas.h"
#include "plotter/functionlist.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "plotter/pointsofinterest.h"
#include "plotter/sampler.h"

namespace quorvane::plotter {

namespace {

// The selected Cartesian curve of the window, or nothing after the message that says why not.
Curve* AnalysedCurve(PlotWindow* plot, platform::Dialogs& dialogs) {
    Curve* curve = plot != nullptr ? plot->curves().Selected() : nullptr;
    if (curve == nullptr || curve->record.PointCount() < 1) {
        dialogs.ShowMessage(platform::ToQString(kNoFunction));
        return nullptr;
    }
    if (curve->kind != FunctionKind::Cartesian) {
        dialogs.ShowMessage(platform::ToQString(kOnlyCartesian));
        return nullptr;
    }
    return curve;
}

}  // namespace

void PlotterFrame::AddDerivative() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) return;
    const Curve* parent = AnalysedCurve(plot, context_.services.dialogs);
    if (parent == nullptr) return;
    if (parent->derivative >= kMaxDerivativeOrder) {
        context_.services.dialogs.ShowMessage(kHighestDerivative);
        return;
    }
    // f′, dashed in the parent's colour; "导函数" on f′ gives f″.
    plot->curves().Add(DerivedCurve(*parent, context_.exactDerivative, context_.evaluator,
                                    context_.angleUnit, plot->canvas().Window()));
    plot->DrawAdded();
    plot->CurvesChanged();
}

void PlotterFrame::AddTangent() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) return;
    const Curve* curve = AnalysedCurve(plot, context_.services.dialogs);
    if (curve == nullptr) return;
    if (!plot->Tracing() || !plot->Traced() || !plot->Traced()->Defined()) {
        context_.services.dialogs.ShowMessage(kTangentNeedsTrace);
        return;
    }
    const double x0 = plot->Traced()->at.x;
    analysis::ExpressionFunction f(curve->definition.FunExpr, context_.angleUnit);
    const analysis::RealFunction g = DerivativeOf(f.AsFunction(), curve->derivative);
    const std::optional<double> y0 = g(x0);
    const std::optional<double> slope =
        curve->derivative + 1 <= kMaxDerivativeOrder
            ? DerivativeAt(f.AsFunction(), x0, curve->derivative + 1)
            : DerivativeAt(g, x0, 1);
    if (!y0 || !slope) {
        context_.services.dialogs.ShowMessage(kNoTangent);
        return;
    }
    // y = f′(x0)(A − x0) + f(x0), in the engine's syntax.
    plotter::Definition line;
    line.FunExpr =
        FormatDouble(*slope) + u"*(A-(" + FormatDouble(x0) + u"))+(" + FormatDouble(*y0) + u")";
    line.PointCount = u"200";
    Curve tangent;
    tangent.definition = line;
    Sampler sampler(context_.evaluator, context_.angleUnit, context_.messages);
    const SampleOutcome outcome =
        sampler.Define(line, plot->canvas().Window(), false, tangent.record, {});
    if (outcome != SampleOutcome::Complete && outcome != SampleOutcome::Gaps) return;
    tangent.colour = context_.state.Colours.DerivedColour;
    plot->curves().Add(std::move(tangent));
    plot->DrawAdded();
    plot->CurvesChanged();
    if (analysis_ == nullptr) analysis_ = new AnalysisResults(context_.services.clipboard, this);
    analysis_->ShowLines(
        QStringList{QStringLiteral("切线 Y=") + platform::ToQString(line.FunExpr)});
}

}  // namespace quorvane::plotter

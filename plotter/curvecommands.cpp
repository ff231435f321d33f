#include "plotter/curvecommands.h"

#include "platform/dialogs.h"
#include "plotter/commandhost.h"
#include "plotter/commandinput.h"
#include "plotter/functiondialog.h"
#include "plotter/functionlist.h"
#include "plotter/plotwindow.h"

namespace quorvane::plotter {

void CurveCommands::NewDefinition(PlotWindow* /*plot*/) {
    host_.OpenDefinitionDialog().StartNew();
}

void CurveCommands::EditDefinition(PlotWindow* plot) {
    FunctionDialog* dialog = &host_.OpenDefinitionDialog();
    // A set of points has no definition: a new function is defined then.
    const Curve* selected = plot != nullptr ? plot->curves().Selected() : nullptr;
    if (selected != nullptr && selected->kind != FunctionKind::Points) {
        dialog->StartEditing(plot, plot->curves().SelectedIndex());
    } else {
        dialog->StartNew();
    }
}

void CurveCommands::MoveCopy(PlotWindow* plot) {
    if (plot == nullptr) return;
    bool ended = false;
    const std::optional<double> up =
        AskAmount(dialogs_, evaluator_, kMoveUpPrompt, QStringLiteral("图像上移量"), ended);
    if (ended) return;
    std::optional<double> left;
    if (up) {
        left =
            AskAmount(dialogs_, evaluator_, kMoveLeftPrompt, QStringLiteral("图像左移量"), ended);
        if (ended) return;
    }
    if (!up || !left) {
        dialogs_.ShowMessage(kMoveFailed);
        return;
    }
    const PlotFunction& function = plot->SelectedRecord();
    const PlotFunction moved = MovedCopy(function, *up, *left);
    for (int i = 0; i < moved.PointCount(); ++i) {
        // A gap stays a gap; a defined sample moved beyond the numbers is a failure.
        if (SampleDefined(function.XValues[i], function.YValues[i]) &&
            !SampleDefined(moved.XValues[i], moved.YValues[i])) {
            dialogs_.ShowMessage(kMoveFailed);
            return;
        }
    }
    plot->PlotPoints(moved, state_.Colours.DerivedColour);
}

void CurveCommands::ClearGraph(PlotWindow* plot) {
    if (plot != nullptr) plot->EraseCurves();
}

void CurveCommands::Redraw(PlotWindow* plot) {
    if (plot == nullptr) return;
    // After a coordinate change the curves that follow the window are sampled over it again.
    plot->Resample(evaluator_);
    plot->DrawCurves();
}

void CurveCommands::ToggleLegend(PlotWindow* plot) {
    state_.ShowLegend = !state_.ShowLegend;
    host_.ChecksChanged();
    if (plot != nullptr && plot->curves().Count() > 1) plot->Repaint();
}

void CurveCommands::ShowCurveList(PlotWindow* plot) {
    if (plot == nullptr) {
        list_.ShowCurves(CurveList{});
        return;
    }
    list_.ShowCurves(plot->curves());
}

void CurveCommands::ShowCurve(PlotWindow* plot, int index, bool visible) {
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    plot->curves().At(index).visible = visible;
    // A hidden curve is not sampled when the window changes: it catches up as it shows again.
    if (visible) plot->Resample(evaluator_);
    plot->Repaint();
    plot->CurvesChanged();
}

void CurveCommands::RecolourCurve(PlotWindow* plot, int index) {
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    const platform::Dialogs::Over over(dialogs_, &host_.Window());
    if (!ChooseColour(dialogs_, plot->curves().At(index).colour)) return;
    plot->Repaint();
    plot->CurvesChanged();
}

void CurveCommands::EditCurve(PlotWindow* plot, int index) {
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    plot->SelectCurve(index);
    // A set of points has no definition to edit.
    if (plot->curves().At(index).kind == FunctionKind::Points) return;
    EditDefinition(plot);
}

void CurveCommands::RemoveCurve(PlotWindow* plot, int index) {
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    plot->curves().Remove(index);
    plot->Repaint();
    plot->CurvesChanged();
}

}  // namespace quorvane::plotter

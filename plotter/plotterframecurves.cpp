// The plotter frame's function list: the dock follows the active window's curves, and its rows
// show, hide, colour, edit and remove them.
#include <QMdiArea>

#include "platform/dialogs.h"
#include "plotter/drawingcanvas.h"
#include "plotter/functionlist.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"

namespace quorvane::plotter {

void PlotterFrame::ShowCurveList() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) {
        list_->ShowCurves(CurveList{});
        return;
    }
    list_->ShowCurves(plot->curves());
}

void PlotterFrame::ShowCurve(int index, bool visible) {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    plot->curves().At(index).visible = visible;
    plot->Repaint();
    plot->CurvesChanged();
}

void PlotterFrame::RecolourCurve(int index) {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    const platform::Dialogs::Over over(context_.services.dialogs, this);
    if (!ChooseColour(plot->curves().At(index).colour)) return;
    plot->Repaint();
    plot->CurvesChanged();
}

void PlotterFrame::EditCurve(int index) {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    plot->SelectCurve(index);
    EditDefinition();
}

void PlotterFrame::RemoveCurve(int index) {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) return;
    plot->curves().Remove(index);
    plot->Repaint();
    plot->CurvesChanged();
}

}  // namespace quorvane::plotter

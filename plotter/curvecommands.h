#pragma once

// The plotter frame's curve commands: functions defined and edited in the definition dialog, a
// moved copy, the curves erased, redrawn or labelled by the legend, and the function list's rows
// (show, hide, colour, edit, remove) over the active window's curves.

#include <QString>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"

namespace quorvane::platform {
class Dialogs;
}

namespace quorvane::plotter {

class CommandHost;
class FunctionList;
class PlotWindow;

inline const QString kMoveFailed = QStringLiteral("移动函数图像失败！");
inline const QString kMoveUpPrompt =
    QStringLiteral("请输入函数图像的上移量，负值为下移，可以输入表达式。");
inline const QString kMoveLeftPrompt =
    QStringLiteral("请输入函数图像的左移量，负值为右移，可以输入表达式。");

class CurveCommands {
  public:
    CurveCommands(platform::Dialogs& dialogs, Evaluator& evaluator, PlotterState& state,
                  FunctionList& list, CommandHost& host)
        : dialogs_(dialogs), evaluator_(evaluator), state_(state), list_(list), host_(host) {}

    // Each takes the active plot window; without one, those that draw do nothing.
    void NewDefinition(PlotWindow* plot);
    void EditDefinition(PlotWindow* plot);
    void MoveCopy(PlotWindow* plot);
    void ClearGraph(PlotWindow* plot);
    void Redraw(PlotWindow* plot);
    void ToggleLegend(PlotWindow* plot);

    // The function list shows the window's curves (none without a window); its rows act on the
    // curve of their index.
    void ShowCurveList(PlotWindow* plot);
    void ShowCurve(PlotWindow* plot, int index, bool visible);
    void RecolourCurve(PlotWindow* plot, int index);
    void EditCurve(PlotWindow* plot, int index);
    void RemoveCurve(PlotWindow* plot, int index);

  private:
    platform::Dialogs& dialogs_;
    Evaluator& evaluator_;
    PlotterState& state_;
    FunctionList& list_;
    CommandHost& host_;
};

}  // namespace quorvane::plotter

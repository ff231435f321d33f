#pragma once

// What the plotter frame's command collaborators get from the frame: the window their dialogs
// and result windows stand over, the plot windows, the definition dialog, its check items. Every
// command receives the active plot window (null when there is none) from the frame's table.

#include <QList>

class QWidget;

namespace quorvane::plotter {

class FunctionDialog;
class PlotWindow;

class CommandHost {
  public:
    // The frame as a widget: the parent of the result windows, what Exit closes.
    virtual QWidget& Window() = 0;
    virtual QList<PlotWindow*> PlotWindows() const = 0;
    // Lays out the active plot window.
    virtual void LayoutPlotWindow() = 0;
    // Connects a new plot window's signals to the commands, before it is first shown.
    virtual void Adopt(PlotWindow& plot) = 0;
    // The definition dialog, opened (and raised) when it is not; the one open, else null.
    virtual FunctionDialog& OpenDefinitionDialog() = 0;
    virtual FunctionDialog* DefinitionDialog() const = 0;
    // The check items show the switches again.
    virtual void ChecksChanged() = 0;

  protected:
    CommandHost() = default;
    CommandHost(const CommandHost&) = default;
    CommandHost& operator=(const CommandHost&) = default;
    ~CommandHost() = default;
};

}  // namespace quorvane::plotter

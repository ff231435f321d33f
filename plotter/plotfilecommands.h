#pragma once

// The plotter frame's file commands: a window's curves from and to a function file (.FUN, one
// function) or a plot file (.qvplot, several).

#include <QString>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "plotter/plotstate.h"

namespace quorvane::plotter {

class CommandHost;
class PlotWindow;

// The path a file dialog offers for `name`: in the program's folder, or in the documents
// folder when the program's is not the user's to write in.
QString DefaultFilePath(const platform::Services& services, const QString& name);

class PlotFileCommands {
  public:
    PlotFileCommands(platform::Services& services, MessageSink& messages, PlotterState& state,
                     CommandHost& host)
        : services_(services), messages_(messages), state_(state), host_(host) {}

    // Each takes the active plot window; without one they do nothing.
    void OpenFile(PlotWindow* plot);
    void SaveFile(PlotWindow* plot);
    void SaveFileAs(PlotWindow* plot);

  private:
    platform::Services& services_;
    MessageSink& messages_;
    PlotterState& state_;
    CommandHost& host_;
};

}  // namespace quorvane::plotter

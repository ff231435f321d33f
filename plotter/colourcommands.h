#pragma once

// The plotter frame's colour commands: the selected curve's colour and the colours of new
// curves, derived curves, the axes, the ticks and the grid.

#include "plotter/plotstate.h"

namespace quorvane::platform {
class Dialogs;
}

namespace quorvane::plotter {

class PlotWindow;

class ColourCommands {
  public:
    ColourCommands(platform::Dialogs& dialogs, PlotterState& state)
        : dialogs_(dialogs), state_(state) {}

    // Each takes the active plot window (null when there is none), which shows the colour.
    void ChooseFunColour(PlotWindow* plot);
    void ChooseAxisColour(PlotWindow* plot);
    void ChooseNewColour(PlotWindow* plot);
    void ChooseTickColour(PlotWindow* plot);
    void ChooseGridColour(PlotWindow* plot);

  private:
    platform::Dialogs& dialogs_;
    PlotterState& state_;
};

}  // namespace quorvane::plotter

#pragma once

// The plotter frame's coordinate-system commands: the standard and the custom system, the
// pointer modes that set the origin and the units, the switches of equal units and polar
// coordinates, shifts, zoom, the new window the wheel or a drag asks for, the grids and marks.

#include "engine/evaluator.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::platform {
class Dialogs;
}

namespace quorvane::plotter {

class CommandHost;
class PlotWindow;

class AxesCommands {
  public:
    AxesCommands(platform::Dialogs& dialogs, Evaluator& evaluator, MessageSink& messages,
                 PlotterState& state, CommandHost& host)
        : dialogs_(dialogs),
          evaluator_(evaluator),
          messages_(messages),
          state_(state),
          host_(host) {}

    // Each takes the active plot window; without one, those that draw do nothing.
    void BuildStandard(PlotWindow* plot);
    void BuildCustom(PlotWindow* plot);
    void ArmOrigin(PlotWindow* plot);
    void ArmXUnit(PlotWindow* plot);
    void ArmYUnit(PlotWindow* plot);
    void ToggleEqualUnits(PlotWindow* plot);
    void TogglePolar(PlotWindow* plot);
    void ShiftUp(PlotWindow* plot);
    void ShiftLeft(PlotWindow* plot);
    void ZoomIn(PlotWindow* plot);
    void ZoomOut(PlotWindow* plot);
    void Grid(PlotWindow* plot);
    void PiGrid(PlotWindow* plot);
    void PiMarks(PlotWindow* plot);

    // A new user window for `plot` (the wheel, a drag, "+"/"-"): refused with the range message
    // when an edge leaves 16 bits; else applied, and the graph drawn again, sampled afresh over
    // the new range when it was sampled over the visible range before.
    void ChangeWindow(PlotWindow* plot, const UserWindow& next);

  private:
    // An input box of the Qt-free rules, titled after what its prompt asks.
    InputBox TitledInputBox();
    void Arm(PlotWindow* plot, bool PointerModes::*mode);
    void Shift(PlotWindow* plot, bool up);

    platform::Dialogs& dialogs_;
    Evaluator& evaluator_;
    MessageSink& messages_;
    PlotterState& state_;
    CommandHost& host_;
};

}  // namespace quorvane::plotter

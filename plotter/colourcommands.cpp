#include "plotter/colourcommands.h"

#include "plotter/commandinput.h"
#include "plotter/plotwindow.h"
#include "plotter/renderer.h"

namespace quorvane::plotter {

void ColourCommands::ChooseFunColour(PlotWindow* plot) {
    // The selected curve takes the colour; with none, the first curve of a window will.
    Curve* curve = plot != nullptr ? plot->curves().Selected() : nullptr;
    if (curve == nullptr) {
        ChooseColour(dialogs_, state_.Colours.FunctionColour);
        return;
    }
    if (!ChooseColour(dialogs_, curve->colour)) return;
    plot->CurvesChanged();
}

void ColourCommands::ChooseNewColour(PlotWindow* /*plot*/) {
    ChooseColour(dialogs_, state_.Colours.DerivedColour);
}

void ColourCommands::ChooseAxisColour(PlotWindow* plot) {
    ChooseColour(dialogs_, state_.Colours.AxesColour);
    if (plot != nullptr) {
        Renderer renderer = plot->renderer();
        renderer.DrawAxes();
        renderer.DrawTicks();
    }
}

void ColourCommands::ChooseTickColour(PlotWindow* plot) {
    ChooseColour(dialogs_, state_.Colours.TickColour);
    if (plot != nullptr) plot->Decorate(PlotWindow::Decoration::Ticks);
}

void ColourCommands::ChooseGridColour(PlotWindow* plot) {
    ChooseColour(dialogs_, state_.Colours.GridColour);
    if (plot != nullptr) plot->Decorate(PlotWindow::Decoration::Grid);
}

}  // namespace quorvane::plotter

#include "plotter/axescommands.h"

#include <cmath>

#include "controls/plotsurface.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/commandhost.h"
#include "plotter/functiondialog.h"
#include "plotter/plotwindow.h"
#include "plotter/renderer.h"
#include "plotter/zoom.h"

namespace quorvane::plotter {

using platform::ToQString;
using platform::ToU16;

void AxesCommands::BuildStandard(PlotWindow* plot) {
    if (plot == nullptr) return;
    // After a pan or a zoom the old picture belongs to another system: it goes first, so the
    // picture never contradicts the readouts.
    plot->BuildStandardSystem();
}

InputBox AxesCommands::TitledInputBox() {
    // What each question of the coordinate system asks, as its box's title.
    static const std::pair<std::u16string_view, const char*> kTitles[] = {
        {kCustomWindowPrompts[0], "显示窗宽度"},   {kCustomWindowPrompts[1], "显示窗高度"},
        {kCustomWindowPrompts[2], "显示窗左边界"}, {kCustomWindowPrompts[3], "显示窗上边界"},
        {kShiftUpPrompt, "坐标系上移量"},          {kShiftLeftPrompt, "坐标系左移量"},
    };
    return [this](std::u16string_view prompt) {
        QString title;
        for (const auto& [asked, name] : kTitles) {
            if (asked == prompt) title = QString::fromUtf8(name);
        }
        return ToU16(dialogs_.InputBox(ToQString(prompt), title));
    };
}

void AxesCommands::BuildCustom(PlotWindow* plot) {
    if (plot == nullptr) return;
    UserWindow window = plot->canvas().Window();
    const InputBox ask = TitledInputBox();
    if (AskCustomWindow(window, ask, evaluator_, messages_)) {
        plot->ApplyWindow(window);
    } else {
        plot->canvas().SetWindow(window);  // what was applied before the failure stays
    }
}

void AxesCommands::Arm(PlotWindow* plot, bool PointerModes::*mode) {
    if (plot == nullptr) return;
    plot->surface()->SetPointer(controls::PlotSurface::Pointer::Cross);
    state_.Modes.*mode = true;
}

void AxesCommands::ArmOrigin(PlotWindow* plot) {
    Arm(plot, &PointerModes::SettingOrigin);
}

void AxesCommands::ArmXUnit(PlotWindow* plot) {
    Arm(plot, &PointerModes::SettingXUnit);
}

void AxesCommands::ArmYUnit(PlotWindow* plot) {
    Arm(plot, &PointerModes::SettingYUnit);
}

void AxesCommands::ToggleEqualUnits(PlotWindow* /*plot*/) {
    state_.EqualUnits = !state_.EqualUnits;
    host_.ChecksChanged();
}

void AxesCommands::TogglePolar(PlotWindow* /*plot*/) {
    state_.PolarCoordinates = !state_.PolarCoordinates;
    host_.ChecksChanged();
    if (FunctionDialog* dialog = host_.DefinitionDialog()) dialog->ShowVariableLabels();
}

void AxesCommands::Shift(PlotWindow* plot, bool up) {
    if (plot == nullptr) return;
    const InputBox ask = TitledInputBox();
    const std::optional<double> amount =
        AskShift(up ? kShiftUpPrompt : kShiftLeftPrompt, ask, evaluator_);
    if (!amount) return;
    const UserWindow window = plot->canvas().Window();
    plot->ApplyWindow(up ? ShiftedUp(window, *amount) : ShiftedLeft(window, *amount));
}

void AxesCommands::ShiftUp(PlotWindow* plot) {
    Shift(plot, true);
}

void AxesCommands::ShiftLeft(PlotWindow* plot) {
    Shift(plot, false);
}

void AxesCommands::ZoomIn(PlotWindow* plot) {
    if (plot != nullptr) plot->ZoomAboutMiddle(1.0 / kZoomStep);
}

void AxesCommands::ZoomOut(PlotWindow* plot) {
    if (plot != nullptr) plot->ZoomAboutMiddle(kZoomStep);
}

void AxesCommands::Grid(PlotWindow* plot) {
    if (plot != nullptr) plot->Decorate(PlotWindow::Decoration::Grid);
}

void AxesCommands::PiGrid(PlotWindow* plot) {
    if (plot != nullptr) plot->Decorate(PlotWindow::Decoration::PiGrid);
}

void AxesCommands::PiMarks(PlotWindow* plot) {
    if (plot != nullptr) plot->Decorate(PlotWindow::Decoration::PiMarks);
}

void AxesCommands::ChangeWindow(PlotWindow* plot, const UserWindow& next) {
    // The wheel, a drag or a key of the plot window come here, not through a tool click.
    const platform::Dialogs::Over over(dialogs_, &host_.Window());
    if (!FitsSixteenBits(next)) {
        dialogs_.ShowMessage(ToQString(kOutOfRangeMessage));
        return;
    }
    // Below this a pixel is a few thousand doubles wide at the range's ends: zoomed in further,
    // the drawing's own coordinates run out.
    constexpr double kNarrowest = 1e-10;
    if (!(std::fabs(next.ScaleWidth) >= kNarrowest && std::fabs(next.ScaleHeight) >= kNarrowest)) {
        dialogs_.ShowMessage(ToQString(kUnitTooSmall));
        return;
    }
    plot->ApplyWindow(next);
    // Every visible curve that follows the window is sampled over the new x range.
    plot->Resample(evaluator_);
    plot->DrawCurves();
}

}  // namespace quorvane::plotter

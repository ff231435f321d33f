// The frame's command collaborators on their own, over a recording host instead of the frame:
// what each asks of the frame is only what the host offers, and when it asks it.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "platform/qtext.h"
#include "plotter/analysiscommands.h"
#include "plotter/axescommands.h"
#include "plotter/commandhost.h"
#include "plotter/functiondialog.h"
#include "plotter/plotwindow.h"
#include "plotter/renderer.h"
#include "plotter/windowcommands.h"
#include "tests/support/windowfixture.h"

namespace quorvane::testing {
namespace {

using plotter::PlotWindow;

// Counts what the commands ask of the frame; its window stands in for the frame's.
class RecordingHost final : public plotter::CommandHost {
  public:
    explicit RecordingHost(plotter::DefinitionContext definitions)
        : definitions_(std::move(definitions)) {}

    QWidget& Window() override { return window; }
    QList<PlotWindow*> PlotWindows() const override { return windows; }
    void LayoutPlotWindow() override { ++layouts; }
    void Adopt(PlotWindow& plot) override {
        adoptedWhileHidden.push_back(!plot.isVisible());
        windows << &plot;
    }
    plotter::FunctionDialog& OpenDefinitionDialog() override {
        if (dialog == nullptr)
            dialog = std::make_unique<plotter::FunctionDialog>(definitions_, &window);
        return *dialog;
    }
    plotter::FunctionDialog* DefinitionDialog() const override { return dialog.get(); }
    void ChecksChanged() override { ++checks; }

    QWidget window;
    QList<PlotWindow*> windows;
    std::vector<bool> adoptedWhileHidden;
    std::unique_ptr<plotter::FunctionDialog> dialog;
    int layouts = 0;
    int checks = 0;

  private:
    plotter::DefinitionContext definitions_;
};

class PlotterCommands : public ScriptedWindowTest {
  protected:
    std::unique_ptr<PlotWindow> NewPlot() {
        auto plot = std::make_unique<PlotWindow>(
            plotter::PlotWindowContext{scripted.services.dialogs, messages, state, angleUnit});
        plot->resize(560, 400);
        plot->StartWithStandardSystem();
        return plot;
    }

    AngleQuestion angleUnit = [] { return AngleUnit::Radians; };
    Evaluator evaluator{messages, angleUnit};
    plotter::PlotterState state;
    RecordingHost host{
        {scripted.services.dialogs, evaluator, messages, state, angleUnit, [] { return nullptr; }}};
    plotter::AxesCommands axes{scripted.services.dialogs, evaluator, messages, state, host};
    plotter::AnalysisCommands analysis{
        {scripted.services, evaluator, messages, state, angleUnit, nullptr}, host};
};

TEST_F(PlotterCommands, EachSwitchFlipsItsStateAndAsksTheHostOnceToShowTheChecks) {
    const std::unique_ptr<PlotWindow> first = NewPlot();
    const std::unique_ptr<PlotWindow> second = NewPlot();
    host.windows = {first.get(), second.get()};
    struct Switch {
        const char* name;
        std::function<void()> flip;
        bool plotter::PlotterState::*shown;
    };
    const Switch switches[] = {
        {"equal units", [&] { axes.ToggleEqualUnits(first.get()); },
         &plotter::PlotterState::EqualUnits},
        {"polar", [&] { axes.TogglePolar(first.get()); }, &plotter::PlotterState::PolarCoordinates},
        {"trace", [&] { analysis.ToggleTrace(first.get()); }, &plotter::PlotterState::TraceOn},
    };
    for (const Switch& item : switches) {
        SCOPED_TRACE(item.name);
        for (int round = 0; round < 2; ++round) {
            const bool before = state.*item.shown;
            const int checks = host.checks;
            item.flip();
            EXPECT_EQ(state.*item.shown, !before);
            EXPECT_EQ(host.checks, checks + 1);
        }
    }
    // The trace reaches every window the host lists, not only the active one.
    analysis.ToggleTrace(nullptr);
    EXPECT_TRUE(first->Tracing());
    EXPECT_TRUE(second->Tracing());
    // No switch opened the definition dialog; polar only relabels it while it is open.
    EXPECT_EQ(host.dialog, nullptr);
}

TEST_F(PlotterCommands, AWindowChangeItCannotDrawIsRefusedOverTheHostsWindowAndChangesNothing) {
    const std::unique_ptr<PlotWindow> plot = NewPlot();
    const plotter::UserWindow before = plot->canvas().Window();
    struct Refused {
        const char* name;
        plotter::UserWindow next;
        std::u16string_view message;
    };
    const Refused refused[] = {
        {"beyond 16 bits",
         {.ScaleLeft = -1e9, .ScaleTop = 1e9, .ScaleWidth = 2e9, .ScaleHeight = -2e9},
         plotter::kOutOfRangeMessage},
        {"too narrow",
         {.ScaleLeft = 0, .ScaleTop = 0, .ScaleWidth = 1e-12, .ScaleHeight = -1e-12},
         plotter::kUnitTooSmall},
    };
    for (const Refused& item : refused) {
        SCOPED_TRACE(item.name);
        axes.ChangeWindow(plot.get(), item.next);
        const std::vector<platform::ScriptedDialogs::Shown> shown = dialogs.takeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, platform::ToQString(item.message));
        EXPECT_EQ(shown[0].window, &host.window);
        EXPECT_EQ(plot->canvas().Window(), before);
    }
}

TEST_F(PlotterCommands, ANewWindowIsAdoptedBeforeItIsShownThenLaidOut) {
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    plotter::WindowCommands windows(area, {scripted.services.dialogs, messages, state, angleUnit},
                                    scripted.services, nullptr, host);
    windows.NewWindow(nullptr);
    windows.NewWindow(nullptr);
    ASSERT_EQ(host.windows.size(), 2);
    EXPECT_EQ(host.adoptedWhileHidden, (std::vector<bool>{true, true}));
    EXPECT_EQ(host.layouts, 2);
    EXPECT_EQ(area.activeSubWindow()->widget(), host.windows.last());
    // The About command with no About window does nothing.
    windows.About(nullptr);
}

}  // namespace
}  // namespace quorvane::testing

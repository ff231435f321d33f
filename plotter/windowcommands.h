#pragma once

// The plotter frame's window commands: a new plot window, the arrangements of the open ones
// (tiled, cascaded, the minimised ones in a row), help, about and exit.

#include <functional>
#include <utility>

#include "platform/services.h"
#include "plotter/plotwindow.h"

class QMdiArea;
class QMdiSubWindow;

namespace quorvane::plotter {

class CommandHost;

class WindowCommands {
  public:
    // `windows` is what every new plot window is built with; `showAbout` shows the About
    // window (nothing while it is not there).
    WindowCommands(QMdiArea& area, PlotWindowContext windows, platform::Services& services,
                   std::function<void()> showAbout, CommandHost& host)
        : area_(area),
          windows_(std::move(windows)),
          services_(services),
          showAbout_(std::move(showAbout)),
          host_(host) {}

    // Every command takes the active plot window; these act on the frame's windows.
    void NewWindow(PlotWindow* active);
    void TileHorizontally(PlotWindow* active);
    void TileVertically(PlotWindow* active);
    void Cascade(PlotWindow* active);
    void ArrangeIcons(PlotWindow* active);
    void Help(PlotWindow* active);
    void About(PlotWindow* active);
    void Exit(PlotWindow* active);

  private:
    void Tile(bool horizontally);
    void KeepInside(QMdiSubWindow* sub) const;

    QMdiArea& area_;
    PlotWindowContext windows_;
    platform::Services& services_;
    std::function<void()> showAbout_;
    CommandHost& host_;
};

}  // namespace quorvane::plotter

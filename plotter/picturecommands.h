#pragma once

// The plotter frame's picture commands: the active window's picture to an image file, the
// printer or the clipboard, and the picture cleared.

#include <QString>

#include "platform/services.h"

namespace quorvane::plotter {

class PlotWindow;

inline const QString kPrintFailed = QStringLiteral("打印失败！");

class PictureCommands {
  public:
    explicit PictureCommands(platform::Services& services) : services_(services) {}

    // Each takes the active plot window; without one they do nothing.
    void SavePicture(PlotWindow* plot);
    void Print(PlotWindow* plot);
    void CutPicture(PlotWindow* plot);
    void CopyPicture(PlotWindow* plot);
    void ClearPicture(PlotWindow* plot);

  private:
    platform::Services& services_;
};

}  // namespace quorvane::plotter

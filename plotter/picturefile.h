#pragma once

// A platform drawing (the window's picture) saved as a picture file. PNG, BMP and PDF are painted;
// the SVG document is the plotter's own vector writer's (SvgCanvas), the one the command line
// writes, fed the drawing's primitives as they lie in the picture.

#include <QSize>
#include <QString>
#include <string>

#include "controls/plotdrawing.h"

namespace quorvane::plotter {

// The drawing at `size` pixels as an SVG document (UTF-8).
std::string SvgDocument(const controls::PlotDrawing& drawing, QSize size);

// PNG, SVG or PDF by the file's suffix (case ignored), otherwise a Windows bitmap (BMP), the
// picture box's own format; at `size` pixels, PNG and BMP at pixel ratio `ratio`. Written whole
// or not at all (io::SaveWholeFile); false when the file could not be written.
bool SavePicture(const controls::PlotDrawing& drawing, const QString& path, QSize size,
                 qreal ratio = 1.0);

}  // namespace quorvane::plotter

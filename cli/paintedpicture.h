#pragma once

// The painted pictures of `quorvane-cli plot`: PNG, BMP and PDF are painted by the platform's
// drawing, which needs Qt GUI and the offscreen platform. They live in a module of their own that
// the plot module loads only for them, so an SVG starts neither. The two modules are built
// together from one tree, so a C++ object may pass between them.

#include <QSize>
#include <QString>

#include "io/module.h"
#include "plotter/canvas.h"

namespace quorvane::cli {

class PaintedPicture {
  public:
    virtual ~PaintedPicture() = default;
    virtual plotter::PlotCanvas& Canvas() = 0;
    // Saved in the format the path's suffix names (PNG, BMP or PDF), or as PNG where `bySuffix`
    // is false (a device or pipe); false when the file could not be written.
    virtual bool Save(const QString& path, bool bySuffix, QSize size, double ratio) const = 0;
};

inline constexpr char kPaintEntryName[] = "quorvane_paint_picture";
inline constexpr const char* kPaintModuleName = QUORVANE_MODULE_FILE("quorvane-cli-paint");

}  // namespace quorvane::cli

extern "C" {
// A new picture of `width` by `height` pixels, owned by the caller.
typedef quorvane::cli::PaintedPicture* (*QuorvanePaintEntry)(int width, int height);
}

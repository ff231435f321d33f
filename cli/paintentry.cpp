// The painted pictures' module (paintedpicture.h): the offscreen platform, a platform drawing and
// the canvas over it.
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "cli/paintedpicture.h"
#include "controls/plotdrawing.h"
#include "io/module.h"
#include "plotter/drawingcanvas.h"
#include "plotter/picturefile.h"

namespace quorvane::cli {

namespace {

// Standard error carries only the plotter's own messages; Qt's notes about the session (no
// runtime folder, and the like) say nothing about the plot.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The offscreen platform is enough to draw text; a process that has an application keeps it.
std::unique_ptr<QGuiApplication> EnsureApplication() {
    if (QGuiApplication::instance() != nullptr) return nullptr;
    qInstallMessageHandler(QuietQtNotes);
    static int argc = 3;
    static char name[] = "quorvane-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

class Painted final : public PaintedPicture {
  public:
    explicit Painted(QSize size) : app_(EnsureApplication()), drawing_(size), canvas_(drawing_) {}
    plotter::PlotCanvas& Canvas() override { return canvas_; }
    bool Save(const QString& path, bool bySuffix, QSize size, double ratio) const override {
        if (bySuffix) return plotter::SavePicture(drawing_, path, size, ratio);
        return controls::SaveImageFile(drawing_.ToImage(size, ratio), path, "PNG");
    }

  private:
    std::unique_ptr<QGuiApplication> app_;
    controls::PlotDrawing drawing_;
    plotter::DrawingCanvas canvas_;
};

}  // namespace

}  // namespace quorvane::cli

extern "C" QUORVANE_MODULE_EXPORT quorvane::cli::PaintedPicture* quorvane_paint_picture(
    int width, int height) {
    return new quorvane::cli::Painted(QSize(width, height));
}

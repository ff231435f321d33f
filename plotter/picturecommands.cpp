#include "plotter/picturecommands.h"

#include <QFileInfo>
#include <QPainter>

#include "controls/plotsurface.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/canvas.h"
#include "plotter/funfile.h"
#include "plotter/picturefile.h"
#include "plotter/plotfilecommands.h"
#include "plotter/plotwindow.h"

namespace quorvane::plotter {

namespace {

const QString kPictureFilter = QStringLiteral(
    "图像文件(*.bmp)|*.bmp;*.BMP|PNG 图像(*.png)|*.png;*.PNG|SVG 图像(*.svg)|*.svg;*.SVG|"
    "PDF 文档(*.pdf)|*.pdf;*.PDF|");

}  // namespace

void PictureCommands::SavePicture(PlotWindow* plot) {
    if (plot == nullptr) return;
    const std::optional<QString> chosen = services_.dialogs.SaveFile(
        services_.folders->StartPath(DefaultFilePath(services_, QStringLiteral("fun1.bmp"))),
        kPictureFilter);
    if (!chosen) return;
    services_.folders->Chosen(*chosen);
    QString path = *chosen;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") &&
        suffix != QLatin1String("bmp") && suffix != QLatin1String("pdf"))
        path += QStringLiteral(".bmp");
    const controls::PlotSurface* surface = plot->surface();
    if (!plotter::SavePicture(surface->Drawing(), path, surface->size(),
                              surface->devicePixelRatioF()))
        services_.dialogs.ShowMessage(platform::ToQString(kSaveFailed));
}

void PictureCommands::Print(PlotWindow* plot) {
    if (plot == nullptr) return;
    const controls::PlotDrawing& drawing = plot->surface()->Drawing();
    const bool printed = services_.printer.PrintPicture(
        QSizeF(drawing.PixelSize()),
        [&drawing](QPainter& painter, const QRectF& target) { drawing.Render(painter, target); });
    if (!printed) services_.dialogs.ShowMessage(kPrintFailed);
}

void PictureCommands::CopyPicture(PlotWindow* plot) {
    if (plot != nullptr) services_.clipboard.SetImage(plot->surface()->Image());
}

void PictureCommands::CutPicture(PlotWindow* plot) {
    if (plot == nullptr) return;
    services_.clipboard.SetImage(plot->surface()->Image());
    plot->canvas().Clear();
}

void PictureCommands::ClearPicture(PlotWindow* plot) {
    if (plot != nullptr) plot->canvas().Clear();
}

}  // namespace quorvane::plotter

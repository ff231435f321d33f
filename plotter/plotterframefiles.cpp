// The plotter frame's file commands: function files (.FUN) and plot files (.qvplot), pictures
// and the printer.
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

#include "controls/plotsurface.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/canvas.h"
#include "plotter/funfileio.h"
#include "plotter/plotfile.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"

namespace quorvane::plotter {

using platform::ToQString;
using platform::ToU16;

namespace {

// A window with one function is a function file; one with several a plot file.
const QString kFunFilter =
    QStringLiteral("函数文件(*.FUN)|*.FUN;*.fun|多函数图像文件(*.qvplot)|*.qvplot;*.QVPLOT|");
const QString kPlotFilter =
    QStringLiteral("多函数图像文件(*.qvplot)|*.qvplot;*.QVPLOT|函数文件(*.FUN)|*.FUN;*.fun|");
const QString kPictureFilter = QStringLiteral(
    "图像文件(*.bmp)|*.bmp;*.BMP|PNG 图像(*.png)|*.png;*.PNG|SVG 图像(*.svg)|*.svg;*.SVG|"
    "PDF 文档(*.pdf)|*.pdf;*.PDF|");

// The name as typed, with the extension added when it has none.
QString WithSuffix(const QString& path, const QString& suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

}  // namespace

QString PlotterFrame::DefaultPath(const QString& name) const {
    // An installed program's folder is not the user's to write in: the documents folder then.
    QString folder = context_.services.programDirectory;
    const QFileInfo program(folder);
    if (program.exists() && !program.isWritable())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder + QLatin1Char('/') + name;
}

namespace {

// A plot window is "新函数" until it has a function file, then titled after it.
void TitleAfterFile(PlotWindow* plot, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    plot->setWindowTitle(name);
    if (QWidget* sub = plot->parentWidget()) sub->setAccessibleName(name);
}

}  // namespace

void PlotterFrame::OpenFile() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) return;
    const std::optional<QString> path = context_.services.dialogs.OpenFile(
        context_.services.folders->StartPath(DefaultPath(QStringLiteral("fun1.FUN"))), kFunFilter);
    if (!path) return;  // a cancel is no failure
    context_.services.folders->Chosen(*path);
    UserWindow window;
    if (IsPlotFilePath(*path)) {
        std::optional<PlotFile> file = OpenPlotFile(*path, context_.messages);
        if (!file) return;
        plot->curves() = std::move(file->Curves);
        window = file->Window;
    } else {
        const std::optional<FunFile> file = OpenFunFile(*path, context_.messages);
        if (!file) return;
        // The file's function becomes the window's one curve.
        plot->curves().Clear();
        plot->curves().Add(ApplyFunFile(*file, context_.state));
        window = file->Window;
    }
    plot->ApplyWindow(window);
    context_.state.FunFileName = ToU16(*path);
    TitleAfterFile(plot, *path);
    plot->DrawCurves();
    plot->CurvesChanged();
    if (dialog_ != nullptr) dialog_->ShowParametricSwitch();
}

void PlotterFrame::SaveFile() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) return;
    // Several curves need a plot file: a function file's name is asked for again then. A set of
    // points is left out of a function file.
    const bool several = NeedsPlotFile(plot->curves());
    QString target = ToQString(context_.state.FunFileName);
    const bool asked = target.isEmpty() || (several && !IsPlotFilePath(target));
    if (asked) {
        const std::optional<QString> path = context_.services.dialogs.SaveFile(
            context_.services.folders->StartPath(
                DefaultPath(several ? QStringLiteral("fun1.qvplot") : QStringLiteral("fun1.FUN"))),
            several ? kPlotFilter : kFunFilter);
        if (!path) return;
        context_.services.folders->Chosen(*path);
        target = WithSuffix(*path, several ? QStringLiteral("qvplot") : QStringLiteral("FUN"));
        if (several && !IsPlotFilePath(target)) target += QStringLiteral(".qvplot");
    }
    if (IsPlotFilePath(target)) {
        if (!SavePlotFile(target, plot->curves(), plot->canvas().Window(), context_.messages))
            return;
    } else {
        static const PlotFunction kNone;
        const Curve* curve = FunFileCurve(plot->curves());
        const bool parametric =
            curve != nullptr ? curve->definition.Parametric : context_.state.Parametric;
        if (!SaveFunFile(target, curve != nullptr ? curve->record : kNone, plot->canvas().Window(),
                         parametric, context_.messages))
            return;
    }
    if (asked) context_.state.FunFileName = ToU16(target);
    TitleAfterFile(plot, target);
}

void PlotterFrame::SaveFileAs() {
    context_.state.FunFileName.clear();
    SaveFile();
}

void PlotterFrame::SavePicture() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) return;
    const std::optional<QString> chosen = context_.services.dialogs.SaveFile(
        context_.services.folders->StartPath(DefaultPath(QStringLiteral("fun1.bmp"))),
        kPictureFilter);
    if (!chosen) return;
    context_.services.folders->Chosen(*chosen);
    QString path = *chosen;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") &&
        suffix != QLatin1String("bmp") && suffix != QLatin1String("pdf"))
        path += QStringLiteral(".bmp");
    const controls::PlotSurface* surface = plot->surface();
    if (!surface->Drawing().Save(path, surface->size(), surface->devicePixelRatioF()))
        context_.services.dialogs.ShowMessage(ToQString(kSaveFailed));
}

void PlotterFrame::Print() {
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr) return;
    const controls::PlotDrawing& drawing = plot->surface()->Drawing();
    const bool printed = context_.services.printer.PrintPicture(
        QSizeF(drawing.PixelSize()),
        [&drawing](QPainter& painter, const QRectF& target) { drawing.Render(painter, target); });
    if (!printed) context_.services.dialogs.ShowMessage(kPrintFailed);
}

}  // namespace quorvane::plotter

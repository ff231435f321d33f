#include "plotter/plotfilecommands.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/commandhost.h"
#include "plotter/functiondialog.h"
#include "plotter/funfileio.h"
#include "plotter/plotfile.h"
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

// The name as typed, with the extension added when it has none.
QString WithSuffix(const QString& path, const QString& suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

// A plot window is "新函数" until it has a function file, then titled after it.
void TitleAfterFile(PlotWindow* plot, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    plot->setWindowTitle(name);
    if (QWidget* sub = plot->parentWidget()) sub->setAccessibleName(name);
}

}  // namespace

QString DefaultFilePath(const platform::Services& services, const QString& name) {
    // An installed program's folder is not the user's to write in: the documents folder then.
    QString folder = services.programDirectory;
    const QFileInfo program(folder);
    if (program.exists() && !program.isWritable())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder + QLatin1Char('/') + name;
}

void PlotFileCommands::OpenFile(PlotWindow* plot) {
    if (plot == nullptr) return;
    const std::optional<QString> path = services_.dialogs.OpenFile(
        services_.folders->StartPath(DefaultFilePath(services_, QStringLiteral("fun1.FUN"))),
        kFunFilter);
    if (!path) return;  // a cancel is no failure
    services_.folders->Chosen(*path);
    UserWindow window;
    if (IsPlotFilePath(*path)) {
        std::optional<PlotFile> file = OpenPlotFile(*path, messages_);
        if (!file) return;
        plot->curves() = std::move(file->Curves);
        window = file->Window;
    } else {
        const std::optional<FunFile> file = OpenFunFile(*path, messages_);
        if (!file) return;
        // The file's function becomes the window's one curve.
        plot->curves().Clear();
        plot->curves().Add(ApplyFunFile(*file, state_));
        window = file->Window;
    }
    plot->ApplyWindow(window);
    state_.FunFileName = ToU16(*path);
    TitleAfterFile(plot, *path);
    plot->DrawCurves();
    plot->CurvesChanged();
    if (FunctionDialog* dialog = host_.DefinitionDialog()) dialog->ShowParametricSwitch();
}

void PlotFileCommands::SaveFile(PlotWindow* plot) {
    if (plot == nullptr) return;
    // Several curves need a plot file: a function file's name is asked for again then. A set of
    // points is left out of a function file.
    const bool several = NeedsPlotFile(plot->curves());
    QString target = ToQString(state_.FunFileName);
    const bool asked = target.isEmpty() || (several && !IsPlotFilePath(target));
    if (asked) {
        const std::optional<QString> path = services_.dialogs.SaveFile(
            services_.folders->StartPath(DefaultFilePath(
                services_, several ? QStringLiteral("fun1.qvplot") : QStringLiteral("fun1.FUN"))),
            several ? kPlotFilter : kFunFilter);
        if (!path) return;
        services_.folders->Chosen(*path);
        target = WithSuffix(*path, several ? QStringLiteral("qvplot") : QStringLiteral("FUN"));
        if (several && !IsPlotFilePath(target)) target += QStringLiteral(".qvplot");
    }
    if (IsPlotFilePath(target)) {
        if (!SavePlotFile(target, plot->curves(), plot->canvas().Window(), messages_)) return;
    } else {
        static const PlotFunction kNone;
        const Curve* curve = FunFileCurve(plot->curves());
        const bool parametric = curve != nullptr ? curve->definition.Parametric : state_.Parametric;
        if (!SaveFunFile(target, curve != nullptr ? curve->record : kNone, plot->canvas().Window(),
                         parametric, messages_))
            return;
    }
    if (asked) state_.FunFileName = ToU16(target);
    TitleAfterFile(plot, target);
}

void PlotFileCommands::SaveFileAs(PlotWindow* plot) {
    state_.FunFileName.clear();
    SaveFile(plot);
}

}  // namespace quorvane::plotter

#pragma once

// The plotter frame: a multi-document window holding the plot windows, with the menus and the
// toolbar of every plotter command, a status band, and the definition dialog. Every command acts
// on the active plot window; without one, the commands that need it do nothing. The commands
// are the frame's collaborators' (plotter/*commands.h).

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "plotter/analysiscommands.h"
#include "plotter/commandhost.h"
#include "plotter/curvecommands.h"
#include "plotter/derivative.h"
#include "plotter/functiondialog.h"
#include "plotter/picturecommands.h"
#include "plotter/plotstate.h"

class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;

namespace quorvane::platform {
class Tools;
struct ToolRow;
}  // namespace quorvane::platform

namespace quorvane::plotter {

class AnalysisResults;
class AxesCommands;
class ColourCommands;
class FunctionList;
class PlotFileCommands;
class PlotWindow;
class ValueTableWindow;
class WindowCommands;

// Everything the frame is built with.
struct PlotterContext {
    platform::Services& services;
    Evaluator& evaluator;
    MessageSink& messages;
    PlotterState& state;
    // The engine's angle question: degrees, else radians.
    AngleQuestion angleUnit;
    // Shows the About window; nothing while it is not there.
    std::function<void()> showAbout;
    // The exact derivative's text from the algebra module, for "导函数"; null without it.
    DerivativeText exactDerivative = nullptr;
};

inline const QString kFrameCaption = QStringLiteral("函数图像");

// The frame keeps its window: the menus and the toolbar built from its command table, the area
// of plot windows, the function list, the status band and the definition dialog. The commands
// themselves are its collaborators' (files, pictures, axes, curves, colours, analysis, windows);
// the table's rows point at them, and each is given the active plot window.
class PlotterFrame : public QMainWindow, private CommandHost {
    Q_OBJECT

  public:
    explicit PlotterFrame(PlotterContext context, QWidget* parent = nullptr);
    ~PlotterFrame() override;

    // The tool-click handler: runs the command of the key; keys without one do nothing.
    void ToolClick(const QString& key);

    PlotWindow* ActivePlot() const;
    QList<PlotWindow*> PlotWindows() const override;
    // Lays out the active plot window (nothing when the frame or that window is minimised).
    void LayoutPlotWindow() override;

    platform::Tools* tools() const { return tools_; }
    QMdiArea* area() const { return area_; }
    // The definition dialog while it is open.
    FunctionDialog* definitionDialog() const { return dialog_; }
    // The analysis results and the value table, once a command has shown them.
    AnalysisResults* analysisWindow() const {
        return std::get<std::unique_ptr<AnalysisCommands>>(parts_)->results();
    }
    // The dock listing the active window's curves (hidden while it has fewer than two).
    FunctionList* functionList() const { return list_; }
    ValueTableWindow* valueTable() const {
        return std::get<std::unique_ptr<AnalysisCommands>>(parts_)->valueTable();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Command;
    static std::span<const Command> Commands();
    static std::vector<platform::ToolRow> ToolRows();
    // The two drop-downs of the toolbar, the submenu's name and the window menu.
    void FinishTools();

    // What the command collaborators get of the frame.
    QWidget& Window() override { return *this; }
    void Adopt(PlotWindow& plot) override;
    FunctionDialog& OpenDefinitionDialog() override;
    FunctionDialog* DefinitionDialog() const override { return dialog_; }
    void ChecksChanged() override { SyncChecks(); }
    // The collaborator that runs a row of the table.
    template <class Part>
    Part& Of() {
        return *std::get<std::unique_ptr<Part>>(parts_);
    }

    void BuildCommands();
    void BuildStatusBand();
    void FitToolBand();
    void UpdateStatusBand();
    void RebuildWindowList();
    void SyncChecks();

    PlotterContext context_;
    // The collaborators the table's rows point at; a new one is one more name here.
    std::tuple<std::unique_ptr<WindowCommands>, std::unique_ptr<AxesCommands>,
               std::unique_ptr<PlotFileCommands>, std::unique_ptr<PictureCommands>,
               std::unique_ptr<CurveCommands>, std::unique_ptr<ColourCommands>,
               std::unique_ptr<AnalysisCommands>>
        parts_;
    platform::Tools* tools_ = nullptr;
    QMdiArea* area_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QActionGroup* windowList_ = nullptr;  // the entries of the open plot windows
    QLabel* capsLock_ = nullptr;
    QLabel* numLock_ = nullptr;
    QLabel* date_ = nullptr;
    QPointer<FunctionDialog> dialog_;
    FunctionList* list_ = nullptr;
};

}  // namespace quorvane::plotter

#pragma once

// The plotter frame: a multi-document window holding the plot windows, with the menus and the
// toolbar of every plotter command, a status band, and the definition dialog. Every command acts
// on the active plot window; without one, the commands that need it do nothing.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "plotter/commandhost.h"
#include "plotter/curvecommands.h"
#include "plotter/derivative.h"
#include "plotter/functiondialog.h"
#include "plotter/picturecommands.h"
#include "plotter/plotstate.h"
#include "plotter/pointsofinterest.h"
#include "plotter/userwindow.h"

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
class FunctionList;
class PlotWindow;
class ValueTableWindow;
class WindowCommands;
class AxesCommands;
class PlotFileCommands;
class ColourCommands;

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
inline const QString kHighestDerivative = QStringLiteral("最多可以求二阶导函数！");
inline const QString kTangentNeedsTrace =
    QStringLiteral("请先打开跟踪（设置 → 跟踪），把指针移到曲线上要作切线的点。");
inline const QString kWhichCurvePrompt =
    QStringLiteral("窗口中有多个函数，请输入要分析的函数的序号（不输入则为第 %1 个）：");
inline const QString kNoSuchCurve = QStringLiteral("没有这个序号的函数！");
inline const QString kNoTangent = QStringLiteral("函数在这一点不可导，不能作切线！");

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
    AnalysisResults* analysisWindow() const { return analysis_; }
    // The dock listing the active window's curves (hidden while it has fewer than two).
    FunctionList* functionList() const { return list_; }
    ValueTableWindow* valueTable() const { return table_; }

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

    void BuildStatusBand();
    void FitToolBand();
    void UpdateStatusBand();
    void RebuildWindowList();
    void SyncChecks();

    // The commands, one per key.
    void ToggleTrace();
    void FindZerosCommand();
    void FindExtremaCommand();
    void FindAxesCommand();
    void FindIntersectionsCommand();
    void FindIntegralCommand();
    void ShowValueTable();
    void MarkIntoPicture();
    void ClearMarks();

    // "导函数" and "切线": a derived curve added to the active window.
    void AddDerivative();
    void AddTangent();
    // The active window's Cartesian function over its visible x range; nothing after the
    // message when there is none.
    // With several curves it asks which one first (the selected one when the answer is empty)
    // and selects it.
    PlotWindow* AnalysedPlot(bool ask = true);
    bool ChooseAnalysedCurve(PlotWindow* plot);
    void AddTypedCurve(PlotWindow* plot, const std::u16string& expression);
    using Searcher = std::function<std::optional<Findings>(
        const analysis::RealFunction& f, double lo, double hi, MessageSink& messages)>;
    // Runs one analysis command's search over the active window's analysed range and shows what
    // it found.
    void Search(const char* key, const Searcher& search, bool ask = true);
    // Shows the findings of one analysis command (replacing that command's earlier ones).
    void ShowFindings(PlotWindow* plot, const char* key, Findings findings);

    PlotterContext context_;
    // The collaborators the table's rows point at, each given the active plot window.
    std::tuple<std::unique_ptr<WindowCommands>, std::unique_ptr<AxesCommands>,
               std::unique_ptr<PlotFileCommands>, std::unique_ptr<PictureCommands>,
               std::unique_ptr<CurveCommands>, std::unique_ptr<ColourCommands>>
        parts_;
    platform::Tools* tools_ = nullptr;
    QMdiArea* area_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QActionGroup* windowList_ = nullptr;  // the entries of the open plot windows
    QLabel* capsLock_ = nullptr;
    QLabel* numLock_ = nullptr;
    QLabel* date_ = nullptr;
    QPointer<FunctionDialog> dialog_;
    AnalysisResults* analysis_ = nullptr;
    ValueTableWindow* table_ = nullptr;
    FunctionList* list_ = nullptr;
    // The findings listed, per analysis command, and the expression they are of.
    std::vector<std::pair<std::string, Findings>> findings_;
    std::u16string findingsOf_;
};

}  // namespace quorvane::plotter

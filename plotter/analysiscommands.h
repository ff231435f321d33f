#pragma once

// The plotter frame's analysis commands: the trace, the points of interest of the selected
// function over the visible range (zeros, turning points, axis crossings, crossings with another
// function, the integral), the value table, the derivative and the tangent as new curves, and the
// marks of what was found. The results window and the value table are theirs, made on first use.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "plotter/derivative.h"
#include "plotter/plotstate.h"
#include "plotter/pointsofinterest.h"

namespace quorvane::plotter {

class AnalysisResults;
class CommandHost;
class PlotWindow;
class ValueTableWindow;

inline const QString kHighestDerivative = QStringLiteral("最多可以求二阶导函数！");
inline const QString kTangentNeedsTrace =
    QStringLiteral("请先打开跟踪（设置 → 跟踪），把指针移到曲线上要作切线的点。");
inline const QString kWhichCurvePrompt =
    QStringLiteral("窗口中有多个函数，请输入要分析的函数的序号（不输入则为第 %1 个）：");
inline const QString kNoSuchCurve = QStringLiteral("没有这个序号的函数！");
inline const QString kNoTangent = QStringLiteral("函数在这一点不可导，不能作切线！");

// What the analysis commands are built with.
struct AnalysisContext {
    platform::Services& services;
    Evaluator& evaluator;
    MessageSink& messages;
    PlotterState& state;
    // The engine's angle question: degrees, else radians.
    AngleQuestion angleUnit;
    // The exact derivative's text from the algebra module, for "导函数"; null without it.
    DerivativeText exactDerivative = nullptr;
};

class AnalysisCommands {
  public:
    AnalysisCommands(AnalysisContext context, CommandHost& host)
        : context_(std::move(context)), host_(host) {}

    // Each takes the active plot window; without one they do nothing.
    void ToggleTrace(PlotWindow* plot);
    void FindZerosCommand(PlotWindow* plot);
    void FindExtremaCommand(PlotWindow* plot);
    void FindAxesCommand(PlotWindow* plot);
    void FindIntersectionsCommand(PlotWindow* plot);
    void FindIntegralCommand(PlotWindow* plot);
    void ShowValueTable(PlotWindow* plot);
    // "导函数" and "切线": a derived curve added to the window.
    void AddDerivative(PlotWindow* plot);
    void AddTangent(PlotWindow* plot);
    void MarkIntoPicture(PlotWindow* plot);
    void ClearMarks(PlotWindow* plot);

    // The results and the value table, once a command has shown them.
    AnalysisResults* results() const { return results_; }
    ValueTableWindow* valueTable() const { return table_; }

  private:
    // The window's Cartesian function over its visible x range; nothing after the message when
    // there is none. With several curves it asks which one first (the selected one when the
    // answer is empty) and selects it.
    PlotWindow* AnalysedPlot(PlotWindow* plot, bool ask = true);
    bool ChooseAnalysedCurve(PlotWindow* plot);
    void AddTypedCurve(PlotWindow* plot, const std::u16string& expression);
    using Searcher = std::function<std::optional<Findings>(
        const analysis::RealFunction& f, double lo, double hi, MessageSink& messages)>;
    // Runs one analysis command's search over the window's analysed range and shows what it
    // found.
    void Search(PlotWindow* plot, const char* key, const Searcher& search, bool ask = true);
    // Shows the findings of one analysis command (replacing that command's earlier ones).
    void ShowFindings(PlotWindow* plot, const char* key, Findings findings);
    AnalysisResults& Results();

    AnalysisContext context_;
    CommandHost& host_;
    AnalysisResults* results_ = nullptr;
    ValueTableWindow* table_ = nullptr;
    // The findings listed, per analysis command, and the expression they are of.
    std::vector<std::pair<std::string, Findings>> findings_;
    std::u16string findingsOf_;
};

}  // namespace quorvane::plotter

#include "app/toolwindows.h"

#include <span>

#include <QCoreApplication>
#include <QDir>

#include "about/aboutwindow.h"
#if QUORVANE_ALGEBRA_WINDOW
#include "algebra/algebrawindow.h"
#endif
#include "app/plotterlink.h"
#include "bignum/bignumberwindow.h"
#include "calculator/toolkeys.h"
#include "converter/converterwindow.h"
#include "history/historywindow.h"
#include "plotter/plotterframe.h"
#include "solver/solverwindow.h"
#include "statistics/statisticswindow.h"

namespace quorvane::app {

namespace {

struct ToolWindowRow {
    const char* key;
    QWidget* (*create)(const ToolContext& context);
};

// One row per toolbar key that opens a window; each window deletes itself when closed, which
// unloads it.
constexpr ToolWindowRow kToolWindows[] = {
    {calculator::tool::kBigNumbers,
     [](const ToolContext& c) -> QWidget* { return new bignum::BigNumberWindow(c.services); }},
    {calculator::tool::kConverter,
     [](const ToolContext& c) -> QWidget* {
         return new converter::ConverterWindow(
             c.services, c.evaluator, converter::DefaultCoverFiles(c.services.programDirectory));
     }},
    {calculator::tool::kPlotter,
     [](const ToolContext& c) -> QWidget* {
         return new plotter::PlotterFrame(
             {c.services, c.evaluator, c.messages, c.plotter, c.angleUnit,
              [open = c.open] { open(calculator::tool::kAbout); }, c.exactDerivative});
     }},
    {calculator::tool::kAbout,
     [](const ToolContext& c) -> QWidget* {
         return new about::AboutWindow({c.services, c.showCalculator, nullptr});
     }},
    {calculator::tool::kStatistics,
     [](const ToolContext& c) -> QWidget* {
         return new statistics::StatisticsWindow(c.services, c.evaluator, c.showPairsInPlotter);
     }},
    {calculator::tool::kEquations,
     [](const ToolContext& c) -> QWidget* {
         return new solver::SolverWindow(
             {c.services, c.angleUnit, c.plotterRange, c.showInPlotter, c.exactRoots});
     }},
#if QUORVANE_ALGEBRA_WINDOW
    {calculator::tool::kAlgebra,
     [](const ToolContext& c) -> QWidget* {
         // The computations run in quorvane-cli beside the program.
         return new algebra::AlgebraWindow(
             c.services,
             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane-cli")));
     }},
#endif
    {calculator::tool::kOthers,
     [](const ToolContext& c) -> QWidget* {
         return c.history == nullptr
                    ? nullptr
                    : new history::HistoryWindow(c.services, *c.history, c.calculatorEntry);
     }},
};

const ToolWindowRow* FindRow(const QString& key) {
    for (const ToolWindowRow& row : kToolWindows) {
        if (key == QLatin1String(row.key)) return &row;
    }
    return nullptr;
}

void Show(QWidget* window) {
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

ToolWindows::~ToolWindows() {
    for (auto& [key, window] : open_)
        delete window;
}

void ToolWindows::LinkSolverToPlotter() {
    const QString plotterKey = QString::fromLatin1(calculator::tool::kPlotter);
    context_.plotterRange = [this, plotterKey] { return VisibleXRange(open_[plotterKey]); };
    context_.showInPlotter = [this, plotterKey](const std::u16string& expression, double lower,
                                                double upper, const std::vector<double>& marks) {
        Open(plotterKey);
        DrawInPlotter(open_[plotterKey],
                      {context_.evaluator, context_.messages, context_.angleUnit, context_.plotter},
                      expression, lower, upper, marks);
    };
}

void ToolWindows::LinkStatisticsToPlotter() {
    const QString plotterKey = QString::fromLatin1(calculator::tool::kPlotter);
    context_.showPairsInPlotter = [this, plotterKey](
                                      const std::vector<std::pair<double, double>>& points,
                                      const std::u16string& fitted) {
        Open(plotterKey);
        DrawPointsInPlotter(
            open_[plotterKey],
            {context_.evaluator, context_.messages, context_.angleUnit, context_.plotter}, points,
            fitted);
    };
}

void ToolWindows::Open(const QString& key) {
    const ToolWindowRow* row = FindRow(key);
    if (row == nullptr) return;
    QPointer<QWidget>& window = open_[key];
    if (window == nullptr) {
        window = row->create(context_);
        if (window == nullptr) return;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    Show(window);
}

}  // namespace quorvane::app

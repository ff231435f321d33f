#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "engine/evaluator.h"
#include "history/historywindow.h"
#include "platform/services.h"
#include "plotter/derivative.h"
#include "plotter/plotstate.h"
#include "solver/solverwindow.h"
#include "statistics/pairspanel.h"

namespace quorvane::app {

// What a tool window may be built with: the platform services, the one evaluator, its message
// sink, the angle question shared with the evaluator, and a way back to the calculator window.
struct ToolContext {
    platform::Services& services;
    Evaluator& evaluator;
    MessageSink& messages;
    AngleQuestion angleUnit;
    std::function<void()> showCalculator;
    // The plotter's function record, colours and switches: they outlive the plotter frame.
    plotter::PlotterState& plotter;
    // Opens another tool window by its key (the plotter's About item); ToolWindows fills it in.
    std::function<void(const char* key)> open = nullptr;
    // The calculation history and the calculator's entry, for the "杂项功能" window.
    history::HistoryStore* history = nullptr;
    history::CalculatorEntry calculatorEntry = {};
    // The solver's view of the plotter (its visible x range, drawing an equation); ToolWindows
    // fills them in.
    solver::VisibleRange plotterRange = nullptr;
    solver::ShowInPlotter showInPlotter = nullptr;
    // The statistics window's data points and fitted curve drawn in the plotter; ToolWindows
    // fills it in.
    statistics::ShowPairsInPlotter showPairsInPlotter = nullptr;
    // The solver's exact roots, from the algebra module; none without it.
    decltype(solver::SolverContext::exactRoots) exactRoots = nullptr;
    // The plotter's exact derivatives, from the algebra module; none without it.
    plotter::DerivativeText exactDerivative = nullptr;
};

// The tool windows of the calculator's toolbar: each is created the first time its key is
// clicked and shown again as the same window later (a closed window is made anew). Keys without
// a window do nothing.
class ToolWindows {
  public:
    explicit ToolWindows(ToolContext context) : context_(std::move(context)) {
        context_.open = [this](const char* key) { Open(QString::fromLatin1(key)); };
        LinkSolverToPlotter();
        LinkStatisticsToPlotter();
    }
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    void Open(const QString& key);

  private:
    void LinkSolverToPlotter();
    void LinkStatisticsToPlotter();

    ToolContext context_;
    std::map<QString, QPointer<QWidget>> open_;
};

}  // namespace quorvane::app

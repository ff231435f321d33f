// The tools module's one entry: the tool windows by key, the history store and the printer, built
// over the program's services, evaluator and message sink.
#include "app/toolmodule.h"

#include <string_view>

#include "app/toolwindows.h"
#include "history/historystore.h"
#include "io/module.h"
#include "plotter/plotstate.h"

namespace quorvane::app {

namespace {

class LoadedTools final : public ToolModule {
  public:
    explicit LoadedTools(const ToolModuleContext& context)
        : history_(context.historyFolder.isEmpty() ? history::HistoryStore::DefaultFolder()
                                                   : context.historyFolder,
                   context.messages),
          windows_(WindowContext(context, plotter_, history_)) {}

    void Open(const QString& key) override { windows_.Open(key); }
    calculator::CalculationLog& history() override { return history_; }
    platform::Printer& printer() override { return printer_; }

  private:
    static ToolContext WindowContext(const ToolModuleContext& context,
                                     plotter::PlotterState& plotter,
                                     history::HistoryStore& history) {
        ToolContext windows{context.services,  context.evaluator,      context.messages,
                            context.angleUnit, context.showCalculator, plotter};
        windows.history = &history;
        windows.calculatorEntry = {context.putIntoEntry, context.insertIntoEntry};
        windows.exactRoots = context.exactRoots;
        windows.exactDerivative = context.exactDerivative;
        return windows;
    }

    platform::QtPrinter printer_;
    // The plotter's function record, colours and switches outlive its frame.
    plotter::PlotterState plotter_;
    history::HistoryStore history_;
    // Last, so the windows close before the history and the plot record they use.
    ToolWindows windows_;
};

}  // namespace

}  // namespace quorvane::app

static_assert(std::string_view(quorvane::app::kToolModuleEntryName) == "quorvane_tool_module");

extern "C" QUORVANE_MODULE_EXPORT quorvane::app::ToolModule* quorvane_tool_module(
    const quorvane::app::ToolModuleContext* context) {
    return new quorvane::app::LoadedTools(*context);
}

#pragma once

// The tools module: the tool windows, the calculation history and the printer, loaded the first
// time one of them is needed, so the calculator's window starts without their code and their
// libraries (Qt SQL, Qt Print Support, GMP, Boost's statistics). The module is built by
// the same compiler from the same libraries as the program, so C++ types cross into it; the
// program's objects it is handed outlive it.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculationlog.h"
#include "engine/evaluator.h"
#include "engine/messagesink.h"
#include "io/module.h"
#include "platform/services.h"

namespace quorvane::app {

// What the program hands the module when it loads it.
struct ToolModuleContext {
    platform::Services& services;
    Evaluator& evaluator;
    MessageSink& messages;
    AngleQuestion angleUnit;
    // Brings the calculator window back (closing the About window).
    std::function<void()> showCalculator;
    // The calculator's entry, for the "杂项功能" window: replace its text, insert at its cursor.
    std::function<void(const QString& text)> putIntoEntry;
    std::function<void(const QString& text)> insertIntoEntry;
    // The history's folder; empty for the per-user data folder.
    QString historyFolder;
    // The algebra module's exact roots and derivatives; none without it.
    std::function<std::vector<std::u16string>(const std::vector<std::u16string>& coefficients,
                                              const std::vector<std::u16string>& lines)>
        exactRoots = nullptr;
    std::function<std::optional<std::u16string>(std::u16string_view text, AngleUnit unit,
                                                int order)>
        exactDerivative = nullptr;
};

// What the module gives back: deleting it closes its windows and the history.
class ToolModule {
  public:
    virtual ~ToolModule() = default;
    // Opens (or shows again) the tool window of a toolbar key; keys without one do nothing.
    virtual void Open(const QString& key) = 0;
    // The calculation history, opened on its first use.
    virtual calculator::CalculationLog& history() = 0;
    virtual platform::Printer& printer() = 0;
};

}  // namespace quorvane::app

extern "C" {
// Builds the module's tools over the program's objects; the caller owns the result.
typedef quorvane::app::ToolModule* (*QuorvaneToolModuleEntry)(
    const quorvane::app::ToolModuleContext* context);
}

namespace quorvane::app {

inline constexpr const char* kToolModuleName = QUORVANE_MODULE_FILE("quorvane-tools");
inline constexpr char kToolModuleEntryName[] = "quorvane_tool_module";

}  // namespace quorvane::app

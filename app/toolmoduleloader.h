#pragma once

// The program's side of the tools module: it loads the module the first time a tool window, the
// history or the printer is needed. Without the module (a broken installation) a tool window says
// so once and does not open, the history keeps nothing and printing fails.

#include <QString>
#include <memory>
#include <optional>

#include "app/toolmodule.h"

namespace quorvane::app {

class ToolModuleLoader;

// The tools module's entry, found beside the program or in lib/quorvane and loaded, or why there
// is none: no such file, or a file that does not load (damaged, or a library it needs missing),
// which a reinstallation mends either way.
struct FoundToolModule {
    QuorvaneToolModuleEntry entry = nullptr;
    QString problem;  // "找不到工具模块 …" or "工具模块 … 已损坏"; empty with an entry
};
FoundToolModule FindToolModule(const char* moduleName = kToolModuleName);

// The printer of the program's services, made before the services and so before the loader:
// it prints through the module once a loader is attached, and fails before and after.
class ModulePrinter final : public platform::Printer {
  public:
    bool PrintImage(const QImage& image) override;
    bool PrintPicture(QSizeF size, const PaintPicture& paint) override;

  private:
    friend class ToolModuleLoader;
    ToolModuleLoader* loader_ = nullptr;
};

class ToolModuleLoader {
  public:
    // The module is looked for by `moduleName` beside the program or in lib/quorvane; the
    // context's objects and the printer outlive the loader.
    ToolModuleLoader(ToolModuleContext context, ModulePrinter& printer,
                     const char* moduleName = kToolModuleName);
    ~ToolModuleLoader();
    ToolModuleLoader(const ToolModuleLoader&) = delete;
    ToolModuleLoader& operator=(const ToolModuleLoader&) = delete;

    void Open(const QString& key);
    // A stand-in for the history that loads the module on its first call.
    calculator::CalculationLog& history() { return history_; }

  private:
    friend class ModulePrinter;
    class History final : public calculator::CalculationLog {
      public:
        explicit History(ToolModuleLoader& loader) : loader_(loader) {}
        void Append(const QString& expression, const QString& result, calculator::Mode mode,
                    calculator::Base base, const QString& exact) override;
        std::optional<QString> EarlierExpression(int back) override;

      private:
        ToolModuleLoader& loader_;
    };

    // The module's tools, loading them the first time; null when the module is missing.
    ToolModule* Loaded();

    ToolModuleContext context_;
    ModulePrinter& printer_;
    const char* moduleName_;
    bool tried_ = false;
    QString problem_;  // why the module did not load
    bool said_ = false;
    std::unique_ptr<ToolModule> module_;
    History history_{*this};
};

}  // namespace quorvane::app

// The application: the one evaluator and the calculator's registers, the platform services, the
// calculator window, and the tools module (the tool windows, the history, the printer) loaded on
// first use.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#if QUORVANE_EXACT_FORMS
#include "algebra/exactformmodule.h"
#endif
#include "app/toolmoduleloader.h"
#include "calculator/calculatorwindow.h"
#include "calculator/session.h"
#include "platform/deferrediconstyle.h"
#include "platform/dialogs.h"
#include "platform/programicon.h"
#include "platform/services.h"
#include "platform/translations.h"
#include "quorvane/version.h"

namespace {

// Without a display Qt would abort with a long platform-plugin report; one line says it better.
bool HasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quorvane;
    if (!HasDisplay()) {
        std::fputs(
            "quorvane: 找不到图形显示（DISPLAY 与 WAYLAND_DISPLAY "
            "均未设置），无法打开计算器窗口。\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));
    // Before any widget, so every one is made with it.
    QApplication::setStyle(new platform::DeferredIconStyle);
    QApplication::setWindowIcon(platform::ProgramIcon());
    platform::InstallChineseTranslations(app);

    platform::QtDialogs dialogs;
    platform::QtClipboard clipboard;
    platform::QtDesktop desktop;
    app::ModulePrinter printer;
    platform::Services services{dialogs, clipboard, desktop, printer, platform::ProgramDirectory()};
    // The open and save dialogs start where a file was last chosen, in this run or an earlier one.
    services.folders->KeepIn(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(QStringLiteral("settings.ini")));
    platform::DialogMessageSink messages(dialogs);

    // The angle unit of the whole program: radians at the start.
    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session(messages, angleUnit);
    calculator::CalculatorWindow* shown = nullptr;
    app::ToolModuleContext toolContext{
        services,
        session.evaluator(),
        messages,
        session.AngleQuestion(),
        [&shown] {
            // Not while the program ends and closes every window.
            if (!shown->isVisible()) return;
            shown->showNormal();
            shown->raise();
            shown->activateWindow();
        },
        [&shown](const QString& text) { shown->PutIntoEntry(text); },
        [&shown](const QString& text) { shown->InsertIntoEntry(text); },
        QString()};
#if QUORVANE_EXACT_FORMS
    // GiNaC loads with the first exact form or exact root, not at start-up.
    algebra::ExactFormModule exactForms;
    toolContext.exactRoots = [&exactForms](const std::vector<std::u16string>& coefficients,
                                           const std::vector<std::u16string>& lines) {
        return exactForms.RootLines(coefficients, lines);
    };
    toolContext.exactDerivative = [&exactForms](std::u16string_view text, AngleUnit unit,
                                                int order) {
        return exactForms.Derivative(text, unit, order);
    };
#endif
    app::ToolModuleLoader tools(std::move(toolContext), printer);

#if QUORVANE_EXACT_FORMS
    auto exactForm = [&exactForms](std::u16string_view text, AngleUnit unit, double value,
                                   std::u16string_view decimal) {
        return exactForms.Of(text, unit, value, decimal);
    };
#else
    std::nullptr_t exactForm = nullptr;
#endif
    calculator::CalculatorWindow calculatorWindow(
        {services, session.evaluator(), session.registers(), angleUnit, messages,
         [&tools](const QString& key) { tools.Open(key); }, &tools.history(), &session.messageLog(),
         exactForm});
    shown = &calculatorWindow;
    calculatorWindow.show();
    if (QApplication::arguments().contains(QStringLiteral("--check"))) {
        // For the install test and packagers: start as usual, then say where the shipped files
        // were found and end; 1 when readme.htm or the tools module is not there or does not load.
        QTimer::singleShot(0, &app, [&services] {
            const bool found = QFileInfo::exists(services.programDirectory + "/readme.htm");
            // Loaded, not only found: a module that does not load opens no tool window either.
            const app::FoundToolModule toolModule = app::FindToolModule();
            const bool module = toolModule.entry != nullptr;
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(services.programDirectory)));
            if (!found) std::fputs("quorvane: 找不到 readme.htm。\n", stderr);
            if (!module) std::fprintf(stderr, "quorvane: %s。\n", qPrintable(toolModule.problem));
            QCoreApplication::exit(found && module ? 0 : 1);
        });
    }
    if (QApplication::arguments().contains(QStringLiteral("--first-window"))) {
        // For start-up measurements: start as usual and end once the first window is shown and
        // the event loop has run, loading nothing the window itself does not need.
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    }
    return QApplication::exec();
}

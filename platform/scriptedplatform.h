#pragma once

#include <QTemporaryDir>

#include "platform/scripteddialogs.h"
#include "platform/services.h"

namespace quorvane::platform {

// The whole platform as test doubles: scripted dialogs, a clipboard in memory, a desktop that
// records the addresses it is given, and a printer that writes a PDF into a temporary folder.
struct ScriptedPlatform {
    explicit ScriptedPlatform(QString programDirectory = {})
        : services{dialogs, clipboard, desktop, printer, std::move(programDirectory)} {}

    // The texts of the message boxes shown since the last call.
    QStringList TakeMessages() {
        QStringList shown = dialogs.messages();
        dialogs.takeShown();
        return shown;
    }

    ScriptedDialogs dialogs;
    MemoryClipboard clipboard;
    RecordingDesktop desktop;
    QTemporaryDir printFolder;
    QtPrinter printer{printFolder.filePath(QStringLiteral("print.pdf"))};
    Services services;
};

}  // namespace quorvane::platform

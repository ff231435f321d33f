#pragma once

class QCoreApplication;

namespace quorvane::platform {

// Qt's own texts (context menus, the file, colour and print dialogs) in Chinese, as the rest of
// the program is, whatever the user's locale. False when the translations are not installed; the
// program then shows them in English.
bool InstallChineseTranslations(QCoreApplication& application);

}  // namespace quorvane::platform

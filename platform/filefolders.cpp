#include "platform/filefolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace quorvane::platform {

namespace {

constexpr char kFolderKey[] = "dialogs/folder";

}  // namespace

void FileFolders::KeepIn(const QString& settingsFile) {
    settingsFile_ = settingsFile;
    const QString kept =
        QSettings(settingsFile_, QSettings::IniFormat).value(QLatin1String(kFolderKey)).toString();
    if (!kept.isEmpty()) folder_ = kept;
}

QString FileFolders::StartPath(const QString& proposed) const {
    // A folder removed since is no place to start.
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) return proposed;
    return QDir(folder_).filePath(QFileInfo(proposed).fileName());
}

void FileFolders::Chosen(const QString& path) {
    folder_ = QFileInfo(path).absolutePath();
    if (settingsFile_.isEmpty()) return;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.setValue(QLatin1String(kFolderKey), folder_);
}

}  // namespace quorvane::platform

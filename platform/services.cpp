#include "platform/services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <filesystem>

#include "io/shippedfiles.h"
#include "platform/dialogs.h"

namespace quorvane::platform {

QString QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QImage QtClipboard::Image() const {
    return QGuiApplication::clipboard()->image();
}

void QtClipboard::SetImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

bool IsOpenableUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto") || scheme == QLatin1String("file"));
}

bool QtDesktop::OpenUrl(const QUrl& url) {
    return IsOpenableUrl(url) && QDesktopServices::openUrl(url);
}

bool RecordingDesktop::OpenUrl(const QUrl& url) {
    if (!IsOpenableUrl(url)) return false;
    opened.push_back(url);
    return true;
}

QString ShippedFilesDirectory(const QString& executableDirectory) {
    const std::filesystem::path found =
        io::ShippedFilesDirectory(std::filesystem::path(executableDirectory.toStdU16String()));
    return QDir::cleanPath(QString::fromStdU16String(found.u16string()));
}

void Services::OpenUrlOrSay(const QUrl& url) const {
    if (!desktop.OpenUrl(url))
        dialogs.ShowMessage(QStringLiteral("无法打开 %1").arg(url.toDisplayString()));
}

QUrl Services::HelpPage() const {
    return QUrl::fromLocalFile(programDirectory + QStringLiteral("/readme.htm"));
}

QString ProgramDirectory() {
    return ShippedFilesDirectory(QCoreApplication::applicationDirPath());
}

}  // namespace quorvane::platform

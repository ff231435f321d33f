#include "platform/services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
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

bool QtPrinter::PrintImage(const QImage& image) {
    return PrintPicture(QSizeF(image.size()), [&image](QPainter& painter, const QRectF& target) {
        painter.drawImage(target, image);
    });
}

bool QtPrinter::PrintPicture(QSizeF size, const PaintPicture& paint) {
    if (size.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfPath_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath_);
        // A file that cannot be written is a failed print, said by the caller, not a warning.
        QFile target(pdfPath_);
        if (!target.open(QIODevice::WriteOnly)) return false;
    } else if (printer.outputFormat() != QPrinter::NativeFormat ||
               printer.printerName().isEmpty()) {
        return false;  // no printer to print on: said by the caller, not a warning
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page = painter.viewport();
    const QSizeF fitted = size.scaled(page.size(), Qt::KeepAspectRatio);
    paint(painter, QRectF(page.topLeft(), fitted));
    return painter.end();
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

#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "platform/filefolders.h"

class QPainter;

namespace quorvane::platform {

class Dialogs;

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QImage Image() const = 0;
    virtual void SetImage(const QImage& image) = 0;
};

class QtClipboard final : public Clipboard {
  public:
    QString Text() const override;
    void SetText(const QString& text) override;
    QImage Image() const override;
    void SetImage(const QImage& image) override;
};

// Keeps the clipboard in memory, for tests.
class MemoryClipboard final : public Clipboard {
  public:
    QString Text() const override { return text_; }
    void SetText(const QString& text) override { text_ = text, image_ = {}; }
    QImage Image() const override { return image_; }
    void SetImage(const QImage& image) override { image_ = image, text_.clear(); }

  private:
    QString text_;
    QImage image_;
};

class Desktop {
  public:
    virtual ~Desktop() = default;
    // Opens an https:, mailto: or file: URL with the desktop's handler; other schemes are
    // refused. Never builds a command line.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

bool IsOpenableUrl(const QUrl& url);

class QtDesktop final : public Desktop {
  public:
    bool OpenUrl(const QUrl& url) override;
};

class RecordingDesktop final : public Desktop {
  public:
    bool OpenUrl(const QUrl& url) override;
    std::vector<QUrl> opened;
};

class Printer {
  public:
    virtual ~Printer() = default;
    // Prints the image on one page, scaled to fit; false when printing failed.
    virtual bool PrintImage(const QImage& image) = 0;
    // Paints a picture of `size` (its proportions) on one page at the printer's own resolution:
    // `paint` draws it into the rectangle it is given; false when printing failed.
    using PaintPicture = std::function<void(QPainter& painter, const QRectF& target)>;
    virtual bool PrintPicture(QSizeF size, const PaintPicture& paint) = 0;
};

// The default printer, or a PDF file when a path is given (tests use that).
class QtPrinter final : public Printer {
  public:
    explicit QtPrinter(QString pdfPath = {}) : pdfPath_(std::move(pdfPath)) {}
    bool PrintImage(const QImage& image) override;
    bool PrintPicture(QSizeF size, const PaintPicture& paint) override;

  private:
    QString pdfPath_;
};

// Where the shipped files (readme.htm, cover.ini) and the default function files live: the
// executable's own folder when readme.htm is there (the build tree), else the installed
// share/quorvane beside its bin folder.
QString ProgramDirectory();
// The same search from a given executable folder.
QString ShippedFilesDirectory(const QString& executableDirectory);

// The services a window is built with.
struct Services {
    Dialogs& dialogs;
    Clipboard& clipboard;
    Desktop& desktop;
    Printer& printer;
    QString programDirectory;
    // Where the open and save dialogs start, one for every window these services reach.
    std::shared_ptr<FileFolders> folders = std::make_shared<FileFolders>();

    // Opens the URL with the desktop's handler, or says "无法打开 …" over the window these
    // services belong to.
    void OpenUrlOrSay(const QUrl& url) const;
    // The shipped help page, readme.htm in the program directory.
    QUrl HelpPage() const;
};

}  // namespace quorvane::platform

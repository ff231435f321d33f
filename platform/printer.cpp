// The Qt printer, in a file of its own: only what prints pulls in Qt Print Support, so the
// calculator's window starts without it.
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "platform/services.h"

namespace quorvane::platform {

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

}  // namespace quorvane::platform

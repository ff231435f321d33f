#include "io/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <filesystem>

#include "io/wholefile.h"

namespace quorvane::io {

bool SaveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    if (IsWrittenInPlace(std::filesystem::path(path.toStdU16String()))) {
        // Unbuffered, so each write reports the device's own error.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const bool written = write(file) && file.error() == QFileDevice::NoError;
        file.close();
        return written && file.error() == QFileDevice::NoError;
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && write(file) && file.commit();
}

bool SaveWholeFile(const QString& path, const QByteArray& bytes) {
    return SaveWholeFile(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

}  // namespace quorvane::io

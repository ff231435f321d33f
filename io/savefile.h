#pragma once

// Every save of a whole file (function files, pictures, the converter's table) goes through here,
// so each follows the same rule for what it may replace.

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace quorvane::io {

// A regular file, a symbolic link to one or a new file is written beside the target and renamed
// over it only once complete (QSaveFile), so a failed save keeps the old file. A target that
// exists and is not a regular file (a device, a pipe, or a link to one) is written in place,
// directly, and never renamed over: renaming would replace the device itself. False when any
// of it could not be written; `write` returns false when it could not write everything.
bool SaveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write);
bool SaveWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace quorvane::io

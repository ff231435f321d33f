#pragma once

// Text crosses between the Qt-free layers (UTF-16 std::u16string) and the widgets (QString)
// only through these two.

#include <QString>
#include <string>
#include <string_view>

namespace quorvane::platform {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
    return text.toStdU16String();
}

}  // namespace quorvane::platform

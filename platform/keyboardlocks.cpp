#include "platform/keyboardlocks.h"

#include <QDir>
#include <QFile>

namespace quorvane::platform {

std::optional<KeyboardLocks> ReadKeyboardLocks() {
#if defined(Q_OS_LINUX)
    // The kernel shows each keyboard light as an LED; a light that is on anywhere counts.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    KeyboardLocks locks;
    bool found = false;
    for (const QString& name : names) {
        const bool caps = name.endsWith(QLatin1String("::capslock"));
        const bool num = name.endsWith(QLatin1String("::numlock"));
        if (!caps && !num) continue;
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly)) continue;
        found = true;
        const bool on = brightness.readAll().trimmed() != "0";
        (caps ? locks.capsLock : locks.numLock) |= on;
    }
    if (found) return locks;
#endif
    return std::nullopt;
}

}  // namespace quorvane::platform

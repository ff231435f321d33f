#include "platform/programicon.h"

#include <array>

// Resources of a static library are registered by hand before their first use.
static void RegisterProgramIcons() {
    Q_INIT_RESOURCE(programicons);
}

namespace quorvane::platform {

namespace {

constexpr std::array<int, 7> kSizes{16, 24, 32, 48, 64, 128, 256};

QString IconFile(int size) {
    static const bool registered = [] {
        RegisterProgramIcons();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/icons/quorvane-%1.png").arg(size);
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : kSizes)
        icon.addFile(IconFile(size), QSize(size, size));
    return icon;
}

QPixmap ProgramPicture(int size, qreal ratio) {
    QPixmap picture =
        QPixmap(IconFile(kSizes.back()))
            .scaled(QSize(size, size) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace quorvane::platform

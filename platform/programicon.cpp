#include "platform/programicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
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

// Read as the PNG it is: a picture file whose format is guessed first loads every image plugin
// Qt has, for the desktop's first look at the window icon.
QPixmap IconPicture(int size) {
    QImageReader reader(IconFile(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

// Each picture is read when a size near it is first asked for, not when the icon is made, so
// starting the program reads none it does not show.
class ProgramIconEngine : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int wanted = std::max(size.width(), size.height());
        // The smallest picture at least as large, else the largest.
        std::size_t index = 0;
        while (index + 1 < kSizes.size() && kSizes[index] < wanted)
            ++index;
        const int chosen = kSizes[index];
        QPixmap& picture = pictures_[index];
        if (picture.isNull()) picture = IconPicture(chosen);
        QPixmap shown = chosen <= wanted
                            ? picture
                            : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        (void)state;
        return shown;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : kSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

  private:
    std::array<QPixmap, kSizes.size()> pictures_;
};

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

QPixmap ProgramPicture(int size, qreal ratio) {
    QPixmap picture =
        IconPicture(kSizes.back())
            .scaled(QSize(size, size) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace quorvane::platform

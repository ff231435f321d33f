#include "platform/deferrediconstyle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyleFactory>
#include <vector>

namespace quorvane::platform {
namespace {

// Fusion, recording each icon it is asked for.
class RecordingStyle final : public QProxyStyle {
  public:
    explicit RecordingStyle(std::vector<StandardPixmap>& asked)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), asked_(asked) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        asked_.push_back(icon);
        return QProxyStyle::standardIcon(icon, option, widget);
    }

  private:
    std::vector<StandardPixmap>& asked_;
};

QImage Picture(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage();
}

TEST(DeferredIconStyle, TheExtensionArrowsAreAskedForWhenFirstDrawnAndLookTheSame) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        std::vector<QStyle::StandardPixmap> asked;
        DeferredIconStyle style(new RecordingStyle(asked));
        const QIcon arrow = style.standardIcon(which);
        EXPECT_TRUE(asked.empty()) << which;
        EXPECT_FALSE(arrow.isNull()) << which;
        for (const int size : {16, 32}) {
            EXPECT_EQ(Picture(arrow, size), Picture(fusion->standardIcon(which), size))
                << which << " " << size;
        }
        EXPECT_EQ(asked, std::vector<QStyle::StandardPixmap>{which});
        // A copy of the icon shares nothing it must read again.
        EXPECT_EQ(Picture(QIcon(arrow), 16), Picture(fusion->standardIcon(which), 16)) << which;
    }
}

TEST(DeferredIconStyle, EveryOtherIconIsTheWrappedStylesAtOnce) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto which : {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton,
                             QStyle::SP_ArrowDown, QStyle::SP_TitleBarCloseButton}) {
        std::vector<QStyle::StandardPixmap> asked;
        DeferredIconStyle style(new RecordingStyle(asked));
        const QIcon icon = style.standardIcon(which);
        EXPECT_EQ(asked, std::vector<QStyle::StandardPixmap>{which});
        EXPECT_EQ(Picture(icon, 16), Picture(fusion->standardIcon(which), 16)) << which;
    }
}

}  // namespace
}  // namespace quorvane::platform

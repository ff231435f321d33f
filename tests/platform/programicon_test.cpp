#include "platform/programicon.h"

#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

// The pictures live in a static library's resources, which are there only once registered.
TEST(ProgramIcon, HasEveryShippedSizeAndACrispPicture) {
    const QList<QSize> sizes = ProgramIcon().availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;

    const QPixmap picture = ProgramPicture(48, 2.0);
    EXPECT_EQ(picture.size(), QSize(96, 96));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_NE(picture.toImage().pixel(48, 48), picture.toImage().pixel(0, 0));
}

// Each size is read when asked for: a shipped size as it is, any other from the next larger.
TEST(ProgramIcon, GivesEachSizeAskedFor) {
    const QIcon icon = ProgramIcon();
    for (const int size : {16, 20, 48, 300}) {
        const QPixmap picture = icon.pixmap(QSize(size, size));
        EXPECT_EQ(picture.size(), QSize(size, size).boundedTo(QSize(256, 256))) << size;
        EXPECT_NE(picture.toImage().pixel(size / 3, size / 2), 0u) << size;
    }
}

}  // namespace
}  // namespace quorvane::platform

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

}  // namespace
}  // namespace quorvane::platform

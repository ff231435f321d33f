#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace quorvane {
namespace {

TEST(Startup, WithoutADisplayOneLineAndExitOne) {
    const auto run = testing::RunProcess(QUORVANE_APP_PATH, {}, {},
                                         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    EXPECT_NE(run.err.find("DISPLAY"), std::string::npos);
}

}  // namespace
}  // namespace quorvane

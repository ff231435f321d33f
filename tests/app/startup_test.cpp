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

// The build tree's program finds its shipped files beside itself; the installed one is held by the
// install test.
TEST(Startup, CheckStartsFindsTheShippedFilesAndEnds) {
    const std::string app = QUORVANE_APP_PATH;
    const auto run = testing::RunProcess(app, {"--check"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, app.substr(0, app.rfind('/')) + "\n");
}

}  // namespace
}  // namespace quorvane

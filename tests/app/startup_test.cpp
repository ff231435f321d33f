#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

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

// A tools module that is there but does not load fails the check too: it would open no tool
// window.
TEST(Startup, CheckFailsOnAToolsModuleThatDoesNotLoadTheFirstWindowRunDoesNot) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-check-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::filesystem::copy_file(QUORVANE_APP_PATH, folder / "quorvane");
    for (const char* name : {"readme.htm", "quorvane-tools.so"})
        std::ofstream(folder / name) << "not what it should be";
    const auto run = testing::RunProcess((folder / "quorvane").string(), {"--check"});
    // The start-up measurement's run shows the first window and ends without the module, so
    // what it measures is the start alone.
    const auto first = testing::RunProcess((folder / "quorvane").string(), {"--first-window"});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("quorvane: 工具模块 "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" 已损坏。"), std::string::npos) << run.err;
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "");
}

}  // namespace
}  // namespace quorvane

#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

TEST(CliBig, RunsEachRoutineOnTheOperandsAsTyped) {
    struct Row {
        std::vector<std::string> args;
        std::string out;
    };
    const Row rows[] = {
        {{"big", "add", "007", "1"}, "008\n"},
        {{"big", "add", "", "12"}, "12\n"},
        {{"big", "sub", "123", "123"}, "000\n"},
        {{"big", "mul", "", "123"}, "0\n"},
        {{"big", "div", "05", "7"}, ",5\n"},
        {{"big", "--digits", "pow", "2", "10"}, "1024\n4\n"},
        {{"big", "--digits", "fact", "25"}, "15511210043330985984000000\n26\n"},
    };
    for (const Row& row : rows) {
        const auto run = RunProcess(kCli, row.args);
        EXPECT_EQ(run.out, row.out) << row.args[1];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(CliBig, FailuresGoToStandardErrorWithExitOne) {
    auto run = RunProcess(kCli, {"big", "div", "1", "1234567890"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "除数过大！\n");
    EXPECT_EQ(run.exitCode, 1);

    run = RunProcess(kCli, {"big", "pow", "2a", "3"});
    EXPECT_EQ(run.err, "类型不匹配\n输入错误！\n");
    EXPECT_EQ(run.exitCode, 1);

    run = RunProcess(kCli, {"big", "fact", "-3"});
    EXPECT_EQ(run.err, "阶乘n不可为负数！\n");
    EXPECT_EQ(run.exitCode, 1);

    EXPECT_EQ(RunProcess(kCli, {"big", "add", "1"}).exitCode, 2);
}

TEST(CliBig, LongFactorialRunsWithoutAsking) {
    const auto run = RunProcess(kCli, {"big", "--digits", "fact", "9001"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.ends_with("\n31686\n")) << run.out.substr(run.out.size() - 20);
}

}  // namespace
}  // namespace quorvane

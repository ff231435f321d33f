#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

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

TEST(CliBig, FailuresPrintWhatTheBoxesShowWithMessagesOnStandardErrorAndExitOne) {
    struct Row {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    // A failed sum, difference or product box shows "NULL"; the division, power and factorial
    // boxes keep their (empty) texts.
    const Row rows[] = {
        {{"big", "add", "ab5", "7"}, "NULL\n", "类型不匹配\n"},
        {{"big", "sub", "12a", "1"}, "NULL\n", "类型不匹配\n"},
        {{"big", "--digits", "mul", "12", "1x"}, "NULL\n0\n", "类型不匹配\n"},
        {{"big", "div", "1", "1234567890"}, "\n", "除数过大！\n"},
        {{"big", "div", "123456", "8.318"}, "\n", "类型不匹配\n"},
        {{"big", "div", "100", "8.318"}, "\n", "类型不匹配\n"},  // the divisor first
        {{"big", "div", "100", "8x3"}, "\n", "类型不匹配\n"},
        {{"big", "--digits", "pow", "2a", "3"}, "\n\n", "类型不匹配\n输入错误！\n"},
        {{"big", "fact", "-3"}, "\n", "阶乘n不可为负数！\n"},
    };
    for (const Row& row : rows) {
        const auto run = RunProcess(kCli, row.args);
        EXPECT_EQ(run.out, row.out) << row.args[1] << " " << row.args[2];
        EXPECT_EQ(run.err, row.err) << row.args[1] << " " << row.args[2];
        EXPECT_EQ(run.exitCode, 1) << row.args[1] << " " << row.args[2];
    }
    EXPECT_EQ(RunProcess(kCli, {"big", "add", "1"}).exitCode, 2);
}

TEST(CliBig, OperandsFromStandardInputInOrderAndFromFiles) {
    // Longer than one argument may be (128 KiB).
    const std::string longer = "1" + std::string(200000, '0');
    const std::string path = ::testing::TempDir() + "cli_big_operand.txt";
    {
        std::ofstream file(path, std::ios::binary);
        file << "\xEF\xBB\xBF" << longer << "\r\n";
    }
    auto run = RunProcess(kCli, {"big", "--digits", "mul", "@" + path, "-"}, "3\n");
    std::string tripled = longer;
    tripled.front() = '3';
    EXPECT_EQ(run.out, tripled + "\n200001\n");
    EXPECT_EQ(run.exitCode, 0);

    run = RunProcess(kCli, {"big", "sub", "-", "-"}, "1\n100\n");
    EXPECT_EQ(run.out, "-99\n");
    run = RunProcess(kCli, {"big", "add", "-", "12"}, "\n");  // an empty line is the empty text
    EXPECT_EQ(run.out, "12\n");

    run = RunProcess(kCli, {"big", "add", "-", "-"}, "1\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "标准输入没有可读的行\n");
    EXPECT_EQ(run.exitCode, 1);
    run = RunProcess(kCli, {"big", "add", "@" + path + ".missing", "1"});
    EXPECT_EQ(run.err, "无法读取文件：" + path + ".missing（文件不存在或无法打开）\n");
    EXPECT_EQ(run.exitCode, 1);
    std::remove(path.c_str());
}

TEST(CliBig, APowerTooLargeForMemoryIsRefusedBeforeItsRun) {
    // A million digits to the power 32767: some 3.3e10 digits, far more than memory holds.
    const std::string path = ::testing::TempDir() + "cli_big_base.txt";
    std::ofstream(path, std::ios::binary) << std::string(1000000, '7');
    const auto run = RunProcess(kCli, {"big", "pow", "@" + path, "32767"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "\n");
    EXPECT_EQ(run.err, "结果约有32766996424位，超出内存所能容纳的大小，无法计算！\n");
    std::remove(path.c_str());
}

TEST(CliBig, LongFactorialRunsWithoutAsking) {
    const auto run = RunProcess(kCli, {"big", "--digits", "fact", "9001"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.ends_with("\n31686\n")) << run.out.substr(run.out.size() - 20);
}

}  // namespace
}  // namespace quorvane

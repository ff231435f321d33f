#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

const std::string kExampleLines =
    "总个数：8\n数值总和：40\n平方和：232\n平均值：5\n方差：4\n标准偏差一：2\n"
    "标准偏差二：2.1380899352994\n";

TEST(CliStats, EachLineIsAnEntryAsTheAddButtonTakesIt) {
    auto run = RunProcess(kCli, {"stats"}, "2\n4\n4\n2*2\n5\n5\n7\n9\n");
    EXPECT_EQ(run.out, kExampleLines);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);

    run = RunProcess(kCli, {"stats"}, "1\r\n\r\nabc\n2*3");
    EXPECT_EQ(run.err, "表达式错误！\n第3行未加入：abc\n");
    EXPECT_EQ(run.out.substr(0, run.out.find("平方和")), "总个数：2\n数值总和：7\n");
    EXPECT_EQ(run.exitCode, 1);

    // Typed with a Chinese input method, each line reads as typed in ASCII.
    run = RunProcess(kCli, {"stats"}, "（１＋２）×３\n３。５\n");
    EXPECT_EQ(run.out.substr(0, run.out.find("平方和")), "总个数：2\n数值总和：12.5\n");
    EXPECT_EQ(run.exitCode, 0);

    run = RunProcess(kCli, {"stats"}, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(CliStats, SpreadsheetNumbersInTableCells) {
    const auto run = RunProcess(kCli, {"stats", "--table"}, "1,234.50\n¥2,000\n3\n");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "总个数：3");
    EXPECT_EQ(run.err, "");
}

TEST(CliStats, RunsAndTableCellsFromAFile) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quorvane-stats-" + std::to_string(getpid()));
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBF分数\t备注\r\n2\t4\r\n4\t4\r\n5\t5\r\n7\t9";
    auto run = RunProcess(kCli, {"stats", "--table", path.string()});
    EXPECT_EQ(run.out, kExampleLines);
    EXPECT_EQ(run.err, "有 2 个单元格不是数字，未提取\n");  // the headings
    EXPECT_EQ(run.exitCode, 0);

    run = RunProcess(kCli, {"stats", "--runs", path.string()});
    EXPECT_EQ(run.out, kExampleLines);
    EXPECT_EQ(run.exitCode, 0);
    std::filesystem::remove(path);

    run = RunProcess(kCli, {"stats", "--runs"}, "1 2 3");
    EXPECT_EQ(run.out.substr(0, run.out.find("平方和")), "总个数：3\n数值总和：6\n");
}

TEST(CliStats, LinesWithoutAValueGiveExitOne) {
    const auto run = RunProcess(kCli, {"stats"}, "1E+200\n");
    EXPECT_EQ(run.out,
              "总个数：1\n数值总和：1E+200\n平方和：错误！\n平均值：1E+200\n方差：0\n"
              "标准偏差一：0\n标准偏差二：错误！\n");
    EXPECT_EQ(run.err, "溢出\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliStats, MoreAddsTheSecondGroupAfterTheSevenLines) {
    auto run = RunProcess(kCli, {"stats", "--more"}, "2\n4\n4\n4\n5\n5\n7\n9\n");
    EXPECT_EQ(run.out, kExampleLines +
                           "最小值：2\n最大值：9\n极差：7\n中位数：4.5\n下四分位数：4\n"
                           "上四分位数：6\n众数：4\n");
    EXPECT_EQ(run.exitCode, 0);

    // Far from zero the spread survives: the certified value 0.1 for deviation two.
    std::string offset = "1000000.2\n";
    for (int i = 0; i < 500; ++i)
        offset += "1000000.1\n1000000.3\n";
    run = RunProcess(kCli, {"stats", "--table", "--more"}, offset);
    EXPECT_NE(run.out.find("标准偏差二：0.1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("众数：1000000.1、1000000.3\n"), std::string::npos) << run.out;
}

TEST(CliStats, PairsFitAModelAndPredict) {
    auto run = RunProcess(kCli, {"stats", "--xy", "--predict", "2*2", "--predict-x", "8"},
                          "1 2\n2,4\n3\t6.5\n");
    EXPECT_EQ(run.out,
              "a = -0.333333333333333\nb = 2.25\nr = 0.997948715788673\nn = 3\n"
              "ŷ = 8.66666666666667\nx̂ = 3.7037037037037\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);

    run = RunProcess(kCli, {"stats", "--xy", "--fit", "quadratic", "--predict-x", "3"},
                     "1 2\n2 4\n3 6.5\n4 1\n");
    EXPECT_EQ(run.out,
              "a = -5.875\nb = 9.325\nc = -1.875\nR² = 0.795759717314488\nn = 4\n"
              "x̂ = 1.28243339284561\nx̂ = 3.69089994048772\n");

    // A copied range: headings and half-filled rows are counted, grouping is read.
    run = RunProcess(kCli, {"stats", "--xy", "--table"}, "x\ty\r\n1,000\t3\r\n2,000\t5\r\n4\t\r\n");
    EXPECT_EQ(run.out, "a = 1\nb = 0.002\nr = 1\nn = 2\n");
    EXPECT_EQ(run.err, "有 2 行不是数对，未提取\n");
    EXPECT_EQ(run.exitCode, 0);

    run = RunProcess(kCli, {"stats", "--xy", "--fit", "log"}, "1 2\n0 3\n");
    EXPECT_EQ(run.err, "x 必须全部为正数\n");
    EXPECT_EQ(run.exitCode, 1);
    run = RunProcess(kCli, {"stats", "--xy"}, "1 2\n");
    EXPECT_EQ(run.err, "至少需要两组数据\n");
    EXPECT_EQ(run.exitCode, 1);
    run = RunProcess(kCli, {"stats", "--xy", "--predict-x", "5"}, "1 4\n2 4\n");
    EXPECT_EQ(run.out, "a = 4\nb = 0\nr = 错误！\nn = 2\nx̂ = 错误！\n");
    EXPECT_EQ(run.exitCode, 1);

    EXPECT_EQ(RunProcess(kCli, {"stats", "--xy", "--fit", "cubic"}).exitCode, 2);
    EXPECT_EQ(RunProcess(kCli, {"stats", "--fit", "linear"}).exitCode, 2);
    EXPECT_EQ(RunProcess(kCli, {"stats", "--xy", "--more"}).exitCode, 2);
    EXPECT_EQ(RunProcess(kCli, {"stats", "--xy", "--predict"}).exitCode, 2);
}

TEST(CliStats, WrongArgumentsAndMissingFiles) {
    EXPECT_EQ(RunProcess(kCli, {"stats", "--runs", "--table"}).exitCode, 2);
    EXPECT_EQ(RunProcess(kCli, {"stats", "--sum"}).exitCode, 2);
    EXPECT_EQ(RunProcess(kCli, {"stats", "a", "b"}).exitCode, 2);
    const auto run = RunProcess(kCli, {"stats", "/nonexistent/data.txt"});
    EXPECT_EQ(run.err, "无法读取文件：/nonexistent/data.txt（文件不存在或无法打开）\n");
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
}  // namespace quorvane

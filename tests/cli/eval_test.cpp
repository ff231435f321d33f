#include <gtest/gtest.h>

#include "quorvane/version.h"
#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

TEST(CliEval, EvaluatesEachArgument) {
    const auto run = RunProcess(kCli, {"eval", "1+2*3", "2^-1", "5.0"});
    EXPECT_EQ(run.out, "7\n0.5\n5\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(CliEval, DoubleDashLetsAnExpressionStartWithMinus) {
    const auto run = RunProcess(kCli, {"eval", "--", "-5+3", "-2^2"});
    EXPECT_EQ(run.out, "-2\n-4\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(CliEval, DegreesOption) {
    EXPECT_EQ(RunProcess(kCli, {"eval", "--degrees", "sin30"}).out, "0.5\n");
    EXPECT_EQ(RunProcess(kCli, {"eval", "--degrees", "--", "-sin30"}).out, "-0.5\n");
    EXPECT_EQ(RunProcess(kCli, {"eval", "cos0"}).out, "1\n");
}

TEST(CliEval, GradiansOption) {
    const auto run = RunProcess(kCli, {"eval", "--gradians", "sin100", "arcsin1", "tan100"});
    EXPECT_EQ(run.out, "1\n100\n\n");
    EXPECT_EQ(run.err, "tan100 无穷大或不存在！\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliEval, FailuresPrintTheValueAndTheMessageAndExitOne) {
    const auto run = RunProcess(kCli, {"eval", "1/0", "(1+2", "5*", "4"});
    EXPECT_EQ(run.out, "NULL\n\nNULL\n4\n");
    EXPECT_EQ(run.err, "除数为零\n表达式错误，括号必须成对出现！\n表达式错误！\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliEval, ReadsOneExpressionPerInputLineIncludingEmptyOnes) {
    const auto run = RunProcess(kCli, {"eval", "--degrees"}, "sin30\r\n\n-3!\n3x2");
    EXPECT_EQ(run.out, "0.5\nNULL\n-6\n9\n");
    EXPECT_EQ(run.err, "表达式错误！\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliEval, ReadsLongLinesWholeWhateverEndsThem) {
    // Lengths around the 4096 bytes the input is read in, ended by LF or CR LF, and a last line
    // the input ends.
    std::string input, expected;
    for (std::size_t length = 4090; length <= 4100; ++length) {
        std::string line = length % 2 == 1 ? "1" : "10";
        while (line.size() < length)
            line += "+0";
        input += line + (length % 3 == 0 ? "\r\n" : "\n");
        expected += length % 2 == 1 ? "1\n" : "10\n";
    }
    input += std::string(4095, '0') + "\r\n" + "1+2";
    expected += "0\n3\n";
    const auto run = RunProcess(kCli, {"eval"}, input);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(CliEval, SkipsAByteOrderMarkAtTheStartOfInput) {
    const auto run = RunProcess(kCli, {"eval"},
                                "\xEF\xBB\xBF"
                                "1+2\n\xEF\xBB\xBF"
                                "3\n");
    EXPECT_EQ(run.out, "3\nNULL\n");  // only the first one marks the encoding
    EXPECT_EQ(run.err, "表达式错误！\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliEval, FullWidthInputReadsAsTheEngineCharacters) {
    const auto run = RunProcess(kCli, {"eval", "（1＋2）×3"}, "");
    EXPECT_EQ(run.out, "9\n");
    EXPECT_EQ(RunProcess(kCli, {"eval"}, "３。５\n２÷４\n－５\n").out, "3.5\n0.5\n-5\n");
    // A full-width comma is no decimal point.
    EXPECT_EQ(RunProcess(kCli, {"eval", "1，5"}).exitCode, 1);
}

TEST(CliEval, StrictRefusesTextJoinedToAResult) {
    const auto strict = RunProcess(kCli, {"eval", "--strict", "--degrees", "2(3+4)", "2*sin30"});
    EXPECT_EQ(strict.out, "NULL\n1\n");
    EXPECT_EQ(strict.err, "缺少运算符：2(3+4)\n");
    EXPECT_EQ(strict.exitCode, 1);
    // Without it the text is joined as it always was.
    const auto plain = RunProcess(kCli, {"eval", "--degrees", "2(3+4)", "2sin30"});
    EXPECT_EQ(plain.out, "27\n20.5\n");
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(RunProcess(kCli, {"eval", "５！"}).out, "120\n");
}

TEST(CliEval, UnknownCommandShowsUsage) {
    const auto run = RunProcess(kCli, {"frobnicate"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: quorvane-cli eval"), std::string::npos);
    EXPECT_NE(run.err.find("quorvane-cli big"), std::string::npos);
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(CliMain, HelpAndVersionOnStandardOutput) {
    const auto help = testing::RunProcess(QUORVANE_CLI_PATH, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* command : {"quorvane-cli eval", "quorvane-cli big", "--version"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    const auto version = testing::RunProcess(QUORVANE_CLI_PATH, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("quorvane-cli ") + kVersionText + "\n");
}

}  // namespace
}  // namespace quorvane

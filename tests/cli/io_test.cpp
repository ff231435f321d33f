// The rules every command keeps for its input and output: a folder, a closed stream or a read
// error is a failure that says what could not be read; a result that could not be written is a
// failure; no input is taken beyond what a command can use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::ProcessResult;
using testing::ProcessStreams;
using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

class CliStreams : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-cli-io-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const char* name, const std::string& bytes) const {
        std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir_;
};

TEST_F(CliStreams, AFolderGivenAsAFileIsAReadFailure) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"big", "add", "@" + dir_, "1"}, "无法读取文件：" + dir_ + "（是一个文件夹）\n"},
        {{"convert", "--table", dir_, "--list"}, "无法读取换算表文件“" + dir_ + "”"},
        {{"stats", dir_}, "无法读取文件：" + dir_ + "（是一个文件夹）\n"},
        {{"stats", "--runs", dir_}, "无法读取文件：" + dir_ + "（是一个文件夹）\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunProcess(kCli, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];  // not ended by a signal
        EXPECT_TRUE(run.err.starts_with(c.said)) << c.args[0] << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.args[0];
    }
}

TEST_F(CliStreams, UnreadableStandardInputIsAFailureNotAnEmptyInput) {
    const std::vector<std::vector<std::string>> commands = {
        {"eval"},
        {"stats"},
        {"stats", "--runs"},
        {"stats", "--table"},
        {"convert", "长度", "米", "厘米"},
        {"big", "add", "-", "1"},
    };
    for (const bool closed : {false, true}) {
        ProcessStreams streams;
        if (closed) {
            streams.closeInput = true;  // <&-
        } else {
            streams.inputPath = dir_;  // < DIR
        }
        for (const std::vector<std::string>& args : commands) {
            const ProcessResult run = RunProcess(kCli, args, streams);
            EXPECT_EQ(run.exitCode, 1) << args[0] << " closed " << closed;
            EXPECT_NE(run.err.find("无法读取标准输入"), std::string::npos)
                << args[0] << " closed " << closed << ": " << run.err;
            EXPECT_EQ(run.out, "") << args[0];
        }
    }
}

TEST_F(CliStreams, ResultsThatCannotBeWrittenFail) {
    const std::vector<std::vector<std::string>> commands = {
        {"eval", "1+1"},         {"big", "add", "1", "2"},
        {"big", "fact", "3000"}, {"convert", "长度", "米", "厘米", "1"},
        {"convert", "--list"},   {"stats", "-"},
        {"solve", "A=2"},        {"--version"},
    };
    for (const bool closed : {false, true}) {
        ProcessStreams streams;
        streams.input = "1\n2\n";
        if (closed) {
            streams.closeOutput = true;  // >&-
        } else {
            streams.outputPath = "/dev/full";
        }
        for (const std::vector<std::string>& args : commands) {
            const ProcessResult run = RunProcess(kCli, args, streams);
            EXPECT_EQ(run.exitCode, 1) << args[0] << " closed " << closed;
            EXPECT_NE(run.err.find("写入失败"), std::string::npos)
                << args[0] << " closed " << closed << ": " << run.err;
        }
    }
    // Many lines fail at the first full buffer and stop reading there.
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "1+" + std::to_string(i) + "\n";
    ProcessStreams streams;
    streams.input = lines;
    streams.outputPath = "/dev/full";
    const ProcessResult run = RunProcess(kCli, {"eval"}, streams);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "写入失败：结果无法写入标准输出\n");
}

TEST_F(CliStreams, InputsBeyondWhatACommandCanUseAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"big", "add", "@/dev/zero", "1"}, "无法读取文件：/dev/zero（超过 256 MiB）\n"},
        {{"convert", "--table", "/dev/zero", "--list"}, "无法读取换算表文件“/dev/zero”"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunProcess(kCli, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_TRUE(run.err.starts_with(c.said)) << c.args[0] << ": " << run.err;
    }
    // A line (or cell) that never ends, on standard input or as a named file: the command ends
    // when it passes its bound, with where and which bound, in bounded memory.
    const Case endless[] = {
        {{"eval"}, "标准输入的一行太长（超过 1 MiB），已停止读取\n"},
        {{"stats"}, "标准输入的一行太长（超过 1 MiB），已停止读取\n"},
        {{"stats", "--table"}, "标准输入的一项太长（超过 1 MiB），已停止读取\n"},
        {{"stats", "--xy"}, "标准输入的一行太长（超过 1 MiB），已停止读取\n"},
        {{"convert", "长度", "米", "千米"}, "标准输入的一行太长（超过 1 MiB），已停止读取\n"},
        {{"algebra", "simplify"}, "标准输入的一行太长（超过 1 MiB），已停止读取\n"},
        {{"stats", "/dev/zero"}, "文件 /dev/zero 的一行太长（超过 1 MiB），已停止读取\n"},
        {{"big", "add", "-", "1"}, "标准输入的一行太长（超过 256 MiB），已停止读取\n"},
    };
    ProcessStreams zeros;
    zeros.inputPath = "/dev/zero";
    // Under AddressSanitizer freed memory is held back a while; the bound is on live memory.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    zeros.set = {{"ASAN_OPTIONS", (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") +
                                      "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}};
    for (const Case& c : endless) {
        const ProcessResult run = RunProcess(kCli, c.args, zeros);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.err, c.said) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        // The operand of big is held whole up to its bound; every other unit up to 1 MiB.
        // ThreadSanitizer's shadow memory multiplies what a process holds, so the bound is
        // measured in the other builds.
#if !defined(__SANITIZE_THREAD__)
        EXPECT_LT(run.maxResidentKiB, (c.args[0] == "big" ? 1024 : 100) * 1024) << c.args[0];
#endif
    }
}

TEST_F(CliStreams, StatisticsAndEvalReadAStreamInBoundedMemory) {
    // 8 MB of runs, and one line of 8 MB: memory does not follow the input's size.
    std::string runs;
    runs.reserve(8 << 20);
    while (runs.size() < (8u << 20))
        runs += "1 2 3\n";
    ProcessStreams streams;
    // Under AddressSanitizer freed memory is held back a while; the bound is on live memory.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    streams.set = {{"ASAN_OPTIONS", (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") +
                                        "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}};
    streams.inputPath = Write("runs.txt", runs);
    ProcessResult run = RunProcess(kCli, {"stats", "--runs"}, streams);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("总个数：" + std::to_string(runs.size() / 6 * 3) + "\n"))
        << run.out;
    EXPECT_LT(run.maxResidentKiB, 100 * 1024);

    // A line longer than 1 MiB ends the reading: the lines before it are evaluated, it and those
    // after it are not.
    streams.inputPath = Write("line.txt", "1+1\n2*" + std::string(8 << 20, '1') + "\n3+4\n");
    run = RunProcess(kCli, {"eval"}, streams);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "2\n");
    EXPECT_EQ(run.err, "标准输入的一行太长（超过 1 MiB），已停止读取\n");
    EXPECT_LT(run.maxResidentKiB, 100 * 1024);
}

// A command whose module is missing or is no module says so and fails; the program, copied
// alone into a folder, finds no module beside it.
TEST_F(CliStreams, ACommandWhoseModuleIsMissingOrDamagedSaysSo) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
        std::string missing, damaged;
    };
    const std::string program = dir_ + "/quorvane-cli";
    std::filesystem::copy_file(kCli, program);
    const std::vector<Case> cases = {
#if QUORVANE_PLOT
        {{"plot", "-o", dir_ + "/x.svg", "A"},
         "quorvane-cli-plot.so",
         "找不到绘图模块 quorvane-cli-plot.so，无法绘图。\n",
         "绘图模块 " + dir_ + "/quorvane-cli-plot.so 已损坏，无法绘图。\n"},
#endif
#if QUORVANE_ALGEBRA
        {{"algebra", "expand", "x"},
         "quorvane-cli-algebra.so",
         "找不到代数模块 quorvane-cli-algebra.so，无法计算。\n",
         "代数模块 " + dir_ + "/quorvane-cli-algebra.so 已损坏，无法计算。\n"},
#endif
    };
    for (const Case& c : cases) {
        ProcessResult run = RunProcess(program, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.err, c.missing) << c.args[0];
        Write(c.file, "no module");
        run = RunProcess(program, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.err, c.damaged) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
    }
}

// A file saved by an editor that starts it with a byte-order mark reads as its text, in every
// command that reads lines; only the first line's mark is one.
TEST(CliLines, TheByteOrderMarkOfTheInputIsNoPartOfItsFirstLine) {
    struct Case {
        std::vector<std::string> args;
        std::string lines, out;
    };
    const std::vector<Case> cases = {
        {{"eval"}, "1+2\n2+2\n", "3\n4\n"},
        {{"convert", "长度", "米", "厘米"}, "1\n2\n", "100\n200\n"},
#if QUORVANE_ALGEBRA
        {{"algebra", "simplify"}, "x/x\n2x-x\n", "1\nx\n"},
#endif
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunProcess(kCli, c.args, "\xEF\xBB\xBF" + c.lines);
        EXPECT_EQ(run.out, c.out) << c.args[0];
        EXPECT_EQ(run.err, "") << c.args[0];
        EXPECT_EQ(run.exitCode, 0) << c.args[0];
    }
}

}  // namespace
}  // namespace quorvane

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;
// Without a home folder there is no user copy, so the table shipped beside the program is read.
const std::vector<std::string> kNoUserCopy = {"HOME", "XDG_DATA_HOME"};

testing::ProcessResult Convert(const std::vector<std::string>& args,
                               const std::string& input = {}) {
    std::vector<std::string> all{"convert"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(kCli, all, input, kNoUserCopy);
}

class TableFile {
  public:
    explicit TableFile(const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("quorvane-convert-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(count_++) + ".ini")) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TableFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

TEST(CliConvert, ConvertsEachValueAsTheWindowDoes) {
    struct Row {
        std::vector<std::string> args;
        std::string input, out;
    };
    const Row rows[] = {
        {{"温度", "摄氏度", "华氏", "100", "-40"}, "", "212\n-40\n"},
        {{"温度", "华氏", "开尔文温度", "32"}, "", "273.15\n"},
        {{"长度", "英寸", "厘米"}, "1\n2*3\r\n\n", "2.54\n15.24\n0\n"},
        {{"质量", "斤", "千克", "3"}, "", "1.5\n"},
        // Typed with a Chinese input method: full-width digits, point and operators.
        {{"质量", "斤", "千克", "（１＋２）×１。５"}, "", "2.25\n"},
        {{"汇率", "美元(2024-06-28)", "人民币", "100"}, "", "712.68\n"},
    };
    for (const Row& row : rows) {
        const auto run = Convert(row.args, row.input);
        EXPECT_EQ(run.out, row.out) << row.args[0];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(CliConvert, ListsCategoriesAndUnitsWithRates) {
    auto run = Convert({"--list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("温度\n长度\n面积\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n数据存储\n汇率\n")) << run.out;

    run = Convert({"--list", "长度"});
    EXPECT_TRUE(run.out.starts_with("米\t1\n千米\t0.001\n")) << run.out;
    run = Convert({"--list", "温度"});
    EXPECT_EQ(run.out, "摄氏度\tA\n开尔文温度\tA+273.15\n华氏\t9/5*A+32\n");

    const TableFile table("\"1\"\n\"2\"\n\"长度\"\n\"米\"\n\"1\"\n\"厘米\"\n\"100\"\n");
    run = Convert({"--table", table.path(), "--list", "长度"});
    EXPECT_EQ(run.out, "米\t1\n厘米\t100\n");
    run = Convert({"--table", table.path(), "长度", "米", "厘米", "3"});
    EXPECT_EQ(run.out, "300\n");
}

TEST(CliConvert, TheUserFileAddsItsUnitsOnTopOfTheShippedTable) {
    // An old whole copy: a dated rate for 千米 and the user's own 步. The shipped rate and every
    // shipped category show, with 步 last in its category.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("quorvane-convert-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(data / "Quorvane");
    std::ofstream(data / "Quorvane" / "cover.ini", std::ios::binary)
        << "\"1\"\r\n\"3\"\r\n\"长度\"\r\n\"米\"\r\n\"1\"\r\n\"千米\"\r\n\"0.002\"\r\n"
           "\"步\"\r\n\"1.5\"\r\n";
    testing::ProcessStreams streams;
    streams.set = {{"XDG_DATA_HOME", data.string()}};
    auto run = RunProcess(kCli, {"convert", "--list", "长度"}, streams);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("米\t1\n千米\t0.001\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n步\t1.5\n")) << run.out;
    run = RunProcess(kCli, {"convert", "--list"}, streams);
    EXPECT_TRUE(run.out.ends_with("\n数据存储\n汇率\n")) << run.out;
    run = RunProcess(kCli, {"convert", "长度", "米", "步", "2"}, streams);
    EXPECT_EQ(run.out, "3\n");

    // A user file cut short fails by its name.
    std::ofstream(data / "Quorvane" / "cover.ini", std::ios::binary) << "\"1\"\r\n\"1\"\r\n\"长";
    run = RunProcess(kCli, {"convert", "--list"}, streams);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find((data / "Quorvane" / "cover.ini").string()), std::string::npos)
        << run.err;
    std::filesystem::remove_all(data);
}

TEST(CliConvert, ReadsAGb18030Table) {
    const TableFile table("\"1\"\r\n\"1\"\r\n\"\xB3\xA4\xB6\xC8\"\r\n\"\xC3\xD7\"\r\n\"1\"\r\n");
    const auto run = Convert({"--table", table.path(), "--list", "长度"});
    EXPECT_EQ(run.out, "米\t1\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(CliConvert, FailuresAndUnknownNamesGoToStandardErrorWithExitOne) {
    auto run = Convert({"长度", "米", "厘米", "2", "2*", "3"});
    EXPECT_EQ(run.out, "200\n\n300\n");
    // The evaluator's own message for "2*", once.
    EXPECT_EQ(run.err, "表达式错误！\n");
    EXPECT_EQ(run.exitCode, 1);

    run = Convert({"长", "米", "米", "1"});
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("没有类型“长”。可用的类型：温度、长度、面积")) << run.err;
    EXPECT_EQ(run.exitCode, 1);

    run = Convert({"温度", "摄氏度", "兰氏", "1"});
    EXPECT_EQ(run.err, "没有单位“兰氏”。可用的单位：摄氏度、开尔文温度、华氏\n");
    EXPECT_EQ(run.exitCode, 1);

    run = Convert({"--table", "/nonexistent/cover.ini", "--list"});
    EXPECT_NE(run.err.find("/nonexistent/cover.ini"), std::string::npos) << run.err;
    EXPECT_EQ(run.exitCode, 1);

    const TableFile broken("\"2\"\r\n\"1\"\r\n");
    EXPECT_EQ(Convert({"--table", broken.path(), "--list"}).exitCode, 1);

    EXPECT_EQ(Convert({"长度", "米"}).exitCode, 2);
    EXPECT_NE(RunProcess(kCli, {"help"}).err.find("quorvane-cli convert [--table FILE] --list"),
              std::string::npos);
}

}  // namespace
}  // namespace quorvane

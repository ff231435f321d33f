#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

class CliPlot : public ::testing::Test {
  protected:
    std::string Path(const char* name) const {
        return dir.filePath(QLatin1String(name)).toStdString();
    }
    QImage Image(const char* name) const { return QImage(QString::fromStdString(Path(name))); }
    QTemporaryDir dir;
};

TEST_F(CliPlot, DrawsWhatDefineAndDrawShows) {
    const auto run =
        RunProcess(kCli, {"plot", "--points", "2000", "--grid", "-o", Path("sin.png"), "sin(A)"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Y= sin(A)\nYmax=0.999999999940223 Ymin=-0.999999999940223\n");
    const QImage image = Image("sin.png");
    ASSERT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(image.pixel(10, 300), qRgb(0, 0, 255));  // the x axis through the middle
    EXPECT_EQ(image.pixel(40, 60), qRgb(0, 255, 0));   // a grid crossing (x -6, y 4)
    EXPECT_EQ(image.pixel(710, 110), qRgb(255, 255, 255));
}

TEST_F(CliPlot, SizeRatioAndVectorOutput) {
    auto run = RunProcess(
        kCli, {"plot", "--size", "400x200", "--ratio", "2", "-o", Path("a.png"), "--", "-A^2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Image("a.png").size(), QSize(800, 400));
    run = RunProcess(kCli, {"plot", "--pimarks", "--pigrid", "-o", Path("a.svg"), "tan(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    QFile svg(QString::fromStdString(Path("a.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    run = RunProcess(kCli, {"plot", "--window", "-1,-1,2,2", "-o", Path("a.bmp"), "A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Image("a.bmp").size(), QSize(800, 600));
}

TEST_F(CliPlot, ParametricPolarLabels) {
    const auto run = RunProcess(kCli, {"plot", "--polar", "--degrees", "--param", "A", "--from",
                                       "0", "--to", "360", "-o", Path("c.png"), "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "θ= A  p=1\npmax=1 pmin=1\n");
}

TEST_F(CliPlot, SavesAndOpensFunctionFiles) {
    auto run = RunProcess(kCli, {"plot", "--size", "400x200", "--points", "200", "--save",
                                 Path("f.FUN"), "-o", Path("f.png"), "A^2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile fun(QString::fromStdString(Path("f.FUN")));
    ASSERT_TRUE(fun.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fun.readAll().startsWith("20\r\n10\r\n-5\r\n-10\r\n100\r\n"));
    const std::string labels = run.out;

    run = RunProcess(kCli, {"plot", "--open", Path("f.FUN"), "-o", Path("g.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, labels);
    EXPECT_EQ(Image("g.png").size(), QSize(800, 600));
}

TEST_F(CliPlot, FailuresSayWhyWithExitOne) {
    struct Row {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    QFile broken(QString::fromStdString(Path("broken.FUN")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("20\r\n10\r\n");
    broken.close();
    const Row rows[] = {
        {{"plot", "--points", "1", "-o", Path("x.png"), "A"},
         1,
         "取点数必须是2到32767之间的整数！\n"},
        {{"plot", "--from", "1/0", "--to", "1", "-o", Path("x.png"), "A"},
         1,
         "除数为零\n类型不匹配\n"},
        {{"plot", "--open", Path("broken.FUN"), "-o", Path("x.png")}, 1, "读取失败！\n"},
        {{"plot", "-o", Path("none/x.png"), "A"}, 1, "保存失败！\n"},
        {{"plot", "--window", "-40000,-5,20,10", "-o", Path("x.png"), "A"}, 1, "坐标超出范围！\n"},
    };
    for (const Row& row : rows) {
        const auto run = RunProcess(kCli, row.args);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.args[1];
        EXPECT_EQ(run.err, row.err) << row.args[1];
    }
    // A sample that fails ends the graph there; the picture of what was sampled is still written.
    const auto partial = RunProcess(
        kCli, {"plot", "--window", "-1,-5,2,10", "--points", "5", "-o", Path("p.png"), "1/A"});
    EXPECT_EQ(partial.exitCode, 1);
    EXPECT_EQ(partial.err, "除数为零\n类型不匹配\n");
    EXPECT_EQ(partial.out, "Y= 1/A\nYmax=-1 Ymin=-2\n");
    EXPECT_FALSE(Image("p.png").isNull());
}

TEST_F(CliPlot, UsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plot", "A"},
          {"plot", "-o", Path("x.gif"), "A"},
          {"plot", "--from", "0", "-o", Path("x.png"), "A"},
          {"plot", "--size", "0x5", "-o", Path("x.png"), "A"},
          {"plot", "--size", "16000x16000", "--ratio", "2", "-o", Path("x.png"), "A"},
          {"plot", "--frobnicate", "-o", Path("x.png"), "A"},
          {"plot", "-o", Path("x.png"), "A", "B"},
          {"plot", "--open", Path("f.FUN"), "-o", Path("x.png"), "A"}}) {
        const auto run = RunProcess(kCli, args);
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace quorvane

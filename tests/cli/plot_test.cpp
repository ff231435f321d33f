#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "tests/support/fifo.h"
#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::ProcessStreams;
using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

class CliPlot : public ::testing::Test {
  protected:
    std::string Path(const char* name) const {
        return dir.filePath(QLatin1String(name)).toStdString();
    }
    QImage Image(const char* name) const { return QImage(QString::fromStdString(Path(name))); }
    QByteArray Contents(const char* name) const {
        QFile file(QString::fromStdString(Path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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

TEST_F(CliPlot, DrawsEveryDefinedPartAndSaysOnceWhereNot) {
    auto run = RunProcess(kCli, {"plot", "--points", "2001", "-o", Path("ln.png"), "ln(A)"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "部分区间无定义\n");
    // Ymax is ln of the right edge, 20/3.
    EXPECT_EQ(run.out.substr(0, 31), "Y= ln(A)\nYmax=1.89711998488591 ");
    // The curve is drawn right of the y axis (x 2 is pixel 520, ln 2 about 42 pixels up).
    const QImage image = Image("ln.png");
    int red = 0;
    for (int y = 240; y < 280; ++y)
        red += qRed(image.pixel(520, y)) > 200 && qGreen(image.pixel(520, y)) < 100 ? 1 : 0;
    EXPECT_GT(red, 0);

    // Defined nowhere: the engine's message, once, and a failure.
    run = RunProcess(kCli, {"plot", "-o", Path("none.png"), "ln(A-100)"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "无效的过程调用或参数\n");
}

TEST_F(CliPlot, SeveralExpressionsAreCurvesInTheirOwnColoursWithALegend) {
    // Options may stand after the expressions: the same picture either way.
    auto run = RunProcess(kCli, {"plot", "-o", Path("after.png"), "sin(A)", "cos(A)", "--legend"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    run = RunProcess(kCli, {"plot", "--legend", "-o", Path("two.png"), "sin(A)", "cos(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Image("after.png"), Image("two.png"));
    // After "--" an argument is an expression even where it looks like an option.
    EXPECT_EQ(RunProcess(kCli, {"plot", "-o", Path("dash.png"), "--", "sin(A)", "--legend"}).err,
              "表达式错误！\n");
    EXPECT_EQ(run.out.substr(0, 10), "Y= sin(A)\n");
    EXPECT_NE(run.out.find("Y= cos(A)\n"), std::string::npos);
    const QImage both = Image("two.png");
    int red = 0, blue = 0;
    for (int y = 0; y < both.height(); ++y) {
        for (int x = 0; x < both.width(); ++x) {
            const QColor c = both.pixelColor(x, y);
            // Lines are anti-aliased: near the colour counts.
            const auto near = [&c](int r, int g, int b) {
                return std::abs(c.red() - r) + std::abs(c.green() - g) + std::abs(c.blue() - b) <
                       90;
            };
            red += near(255, 0, 0) ? 1 : 0;
            blue += near(0, 114, 178) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    // Without --legend the same picture has no legend texts: the pictures differ.
    run = RunProcess(kCli, {"plot", "-o", Path("plain.png"), "sin(A)", "cos(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Image("plain.png"), both);
    // The SVG of the same picture: well-formed, Qt's renderer takes it, the legend's texts and a
    // path in each curve's colour in it; without --legend no legend.
    run = RunProcess(kCli, {"plot", "--legend", "-o", Path("two.svg"), "sin(A)", "cos(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QByteArray svg = Contents("two.svg");
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_TRUE(svg.contains(">Y= sin(A)</text>"));
    EXPECT_TRUE(svg.contains(">Y= cos(A)</text>"));
    EXPECT_TRUE(svg.contains("<path stroke=\"#f00\""));
    EXPECT_TRUE(svg.contains("<path stroke=\"#0072b2\""));
    run = RunProcess(kCli, {"plot", "-o", Path("plain.svg"), "sin(A)", "cos(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Contents("plain.svg").contains(">Y= sin(A)</text>"));
    run = RunProcess(kCli, {"plot", "--legend", "-o", Path("two.pdf"), "sin(A)", "cos(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    QFile pdf(QString::fromStdString(Path("two.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // One curve has no legend even when asked.
    RunProcess(kCli, {"plot", "--legend", "-o", Path("one.png"), "sin(A)"});
    RunProcess(kCli, {"plot", "-o", Path("one-plain.png"), "sin(A)"});
    EXPECT_EQ(Image("one.png"), Image("one-plain.png"));
}

TEST_F(CliPlot, DerivativeAddsEachExpressionsDerivative) {
    auto run = RunProcess(kCli, {"plot", "--derivative", "1", "--curve", "2", "--roots", "-o",
                                 Path("d.png"), "A^2-2*A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The algebra module's exact f′ = 2A - 2 is drawn as a curve of its own text; its zero at 1.
    EXPECT_NE(run.out.find("Y= 2*A-2\n"), std::string::npos) << run.out;
    const std::size_t zero = run.out.find("零点 x=");
    ASSERT_NE(zero, std::string::npos) << run.out;
    EXPECT_NEAR(std::stod(run.out.substr(zero + std::string("零点 x=").size())), 1.0, 1e-9);
    // Concatenated text does not convert: the central difference, named after its function.
    run = RunProcess(kCli, {"plot", "--derivative", "1", "--curve", "2", "--roots", "-o",
                            Path("d.png"), "2sin(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Y= (2sin(A))′\n"), std::string::npos) << run.out;
    run = RunProcess(kCli, {"plot", "--derivative", "3", "-o", Path("d.png"), "A"});
    EXPECT_EQ(run.exitCode, 2);
}

TEST_F(CliPlot, ImplicitCurvesInTheirOwnColours) {
    auto run = RunProcess(kCli, {"plot", "--implicit", "A^2/4+B^2=1", "--implicit", "A^3+B^3=3*A*B",
                                 "-o", Path("i.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "隐函数 A^2/4+B^2=1\n\n隐函数 A^3+B^3=3*A*B\n\n");
    // The ellipse crosses the x axis at 2: 120 pixels right of the origin at 400.
    const QImage image = Image("i.png");
    int red = 0;
    for (int x = 515; x <= 525; ++x)
        for (int y = 290; y <= 310; ++y)
            red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 120 ? 1 : 0;
    EXPECT_GT(red, 0);
    run = RunProcess(kCli, {"plot", "--implicit", "A^2+B^2=-1", "-o", Path("j.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "在可见范围内找不到满足方程的点！\n");
}

// An equation or inequality that traces nothing says why: nothing satisfies it in the window
// only where its sides have values there; a malformed text says the engine's expression error,
// and one defined nowhere in the window the engine's message, as an explicit expression does.
TEST_F(CliPlot, ImplicitAndRegionFailuresSayTheEnginesMessage) {
    struct Row {
        const char* option;
        const char* text;
        std::string err;
    };
    const Row rows[] = {
        {"--implicit", "A^2+=", "表达式错误！\n"},
        {"--implicit", "A^2+B^2=-1", "在可见范围内找不到满足方程的点！\n"},
        {"--implicit", "ln(A-100)+B=0", "无效的过程调用或参数\n"},
        {"--region", "A^2+<B", "表达式错误！\n"},
        {"--region", "A^2+B^2<-1", "在可见范围内没有满足不等式的点！\n"},
        {"--region", "ln(A-100)<B", "无效的过程调用或参数\n"},
    };
    for (const Row& row : rows) {
        const auto run = RunProcess(kCli, {"plot", row.option, row.text, "-o", Path("e.png")});
        EXPECT_EQ(run.exitCode, 1) << row.text;
        EXPECT_EQ(run.err, row.err) << row.text;
    }
    // The explicit expression's own failure, for comparison: the engine's message, exit 1.
    const auto run = RunProcess(kCli, {"plot", "-o", Path("e.png"), "A^2+"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "类型不匹配\n");
}

// The shaded pixels of "B<A^2" (a quarter of red over white) lie where the inequality holds.
TEST_F(CliPlot, ARegionsShadedPixelsSatisfyItsInequality) {
    const auto run = RunProcess(kCli, {"plot", "--region", "B<A^2", "-o", Path("r.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "不等式 B<A^2\n\n");
    const QImage image = Image("r.png").convertToFormat(QImage::Format_RGB32);
    int shaded = 0;
    for (int py = 0; py < image.height(); py += 7) {
        for (int px = 0; px < image.width(); px += 7) {
            const QColor c = image.pixelColor(px, py);
            // 25% red over white: (255, 191, 191).
            if (std::abs(c.red() - 255) > 3 || std::abs(c.green() - 191) > 3 ||
                std::abs(c.blue() - 191) > 3)
                continue;
            ++shaded;
            const double x = (px + 0.5) / 60.0 - 20.0 / 3, y = 5 - (py + 0.5) / 60.0;
            EXPECT_LT(y, x * x + 0.1) << px << ", " << py;  // a cell's tolerance
        }
    }
    EXPECT_GT(shaded, 1000);
    const auto bad = RunProcess(kCli, {"plot", "--region", "A=B", "-o", Path("s.png")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "不等式中要有 <、<=、> 或 >= 之一！\n");
}

TEST_F(CliPlot, CurveKChoosesWhatTheQuestionsAreAbout) {
    auto run =
        RunProcess(kCli, {"plot", "--curve", "2", "--roots", "-o", Path("k.png"), "A^2+1", "A-1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("零点 x=1\n"), std::string::npos) << run.out;
    run = RunProcess(kCli, {"plot", "--curve", "3", "--roots", "-o", Path("k.png"), "A", "-A"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quorvane-cli plot: --curve 3 names no curve\n");
}

TEST_F(CliPlot, APlotFileKeepsEveryCurve) {
    auto run = RunProcess(
        kCli, {"plot", "--save", Path("two.qvplot"), "-o", Path("a.png"), "sin(A)", "ln(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string labels = run.out;
    run = RunProcess(kCli, {"plot", "--open", Path("two.qvplot"), "-o", Path("b.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, labels);
    EXPECT_EQ(Image("b.png"), Image("a.png"));
    // And one more curve on top of what was opened.
    run = RunProcess(kCli, {"plot", "--open", Path("two.qvplot"), "-o", Path("c.png"), "A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, labels + "Y= A\nYmax=6.66666666666663 Ymin=-6.66666666666667\n");
    QFile damaged(QString::fromStdString(Path("bad.qvplot")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{}");
    damaged.close();
    run = RunProcess(kCli, {"plot", "--open", Path("bad.qvplot"), "-o", Path("d.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "读取失败！\n");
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
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(Path("a.svg"))).isValid());
    run = RunProcess(kCli, {"plot", "--window", "-1,-1,2,2", "-o", Path("a.bmp"), "A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Image("a.bmp").size(), QSize(800, 600));
}

#ifdef __linux__
// The plot module needs Qt Core alone, so an SVG loads no Qt GUI; the painted pictures' module
// brings Qt GUI for PNG, BMP and PDF.
TEST(CliPlotModules, TheSvgPathLoadsNoQtGui) {
    const QString folder = QFileInfo(QString::fromStdString(kCli)).absolutePath();
    const auto needs = [&folder](const char* module, const char* library) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(module));
        // A library the module needs is named in its dynamic section.
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(library);
    };
    EXPECT_TRUE(needs("quorvane-cli-plot.so", "libQt6Core.so"));
    EXPECT_FALSE(needs("quorvane-cli-plot.so", "libQt6Gui.so"));
    EXPECT_TRUE(needs("quorvane-cli-paint.so", "libQt6Gui.so"));
}
#endif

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

TEST_F(CliPlot, AFunctionFileTakesOnlyACurveItGivesBackAsItWas) {
    const std::vector<std::vector<std::string>> curves = {{"--implicit", "A^2/4+B^2=1"},
                                                          {"--region", "B<A^2"}};
    for (const auto& curve : curves) {
        std::vector<std::string> args = {"plot", "--save", Path("c.FUN"), "-o", Path("c.png")};
        args.insert(args.end(), curve.begin(), curve.end());
        const auto run = RunProcess(kCli, args);
        EXPECT_EQ(run.exitCode, 1) << curve[0];
        EXPECT_EQ(run.err,
                  "函数文件（.FUN）只能保存函数 y=f(A)、参数方程或极坐标方程，请保存为 .qvplot "
                  "文件！\n")
            << curve[0];
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("c.FUN")))) << curve[0];
    }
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
    // A sample where the function is undefined is a gap, not a failure: the graph goes on.
    const auto partial = RunProcess(
        kCli, {"plot", "--window", "-1,-5,2,10", "--points", "5", "-o", Path("p.png"), "1/A"});
    EXPECT_EQ(partial.exitCode, 0);
    EXPECT_EQ(partial.err, "部分区间无定义\n");
    EXPECT_EQ(partial.out, "Y= 1/A\nYmax=2 Ymin=-2\n");
    EXPECT_FALSE(Image("p.png").isNull());
}

TEST_F(CliPlot, AFunctionFileCutShortOrTooLargeIsNotRead) {
    auto run = RunProcess(
        kCli, {"plot", "--points", "30", "--save", Path("f.FUN"), "-o", Path("f.png"), "sin(A)"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile fun(QString::fromStdString(Path("f.FUN")));
    ASSERT_TRUE(fun.open(QIODevice::ReadOnly));
    const QByteArray whole = fun.readAll();
    // Cut anywhere before its last line end, the file is refused: never a shorter last number.
    for (const qsizetype cut : {whole.size() - 2, whole.size() - 4, whole.size() / 2}) {
        QFile cutFile(QString::fromStdString(Path("cut.FUN")));
        ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cutFile.write(whole.left(cut));
        cutFile.close();
        run = RunProcess(kCli, {"plot", "--open", Path("cut.FUN"), "-o", Path("x.png")});
        EXPECT_EQ(run.exitCode, 1) << cut;
        EXPECT_EQ(run.err, "读取失败！\n") << cut;
    }
    // Larger than any function file can be: refused without reading it whole.
    run = RunProcess(kCli, {"plot", "--open", "/dev/zero", "-o", Path("x.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "读取失败！\n");
    run = RunProcess(kCli, {"plot", "--open", dir.path().toStdString(), "-o", Path("x.png")});
    EXPECT_EQ(run.err, "读取失败！\n");
}

TEST_F(CliPlot, ADeviceOrPipeIsWrittenInPlaceNeverReplaced) {
    // A pipe, and a link to one, take the picture and the function file as they are written.
    {
        testing::DrainedFifo picture(Path("pipe.png"));
        testing::DrainedFifo function(Path("pipe.FUN"));
        ASSERT_TRUE(QFile::link(QString::fromStdString(Path("pipe.png")),
                                QString::fromStdString(Path("link.png"))));
        const auto run = RunProcess(kCli, {"plot", "--points", "50", "--save", Path("pipe.FUN"),
                                           "-o", Path("link.png"), "A"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(picture.Finish().starts_with("\x89PNG"));
        const std::string written = function.Finish();
        EXPECT_GT(written.size(), 100u);
        EXPECT_TRUE(written.ends_with("\r\n"));
        EXPECT_TRUE(picture.StillAPipe());
        EXPECT_TRUE(function.StillAPipe());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("link.png"))).isSymLink());
    }
    // A device that takes nothing fails the save, and stays the device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), QString::fromStdString(Path("full.png"))));
    auto run = RunProcess(kCli, {"plot", "-o", Path("full.png"), "A"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "保存失败！\n");
    run = RunProcess(kCli, {"plot", "--save", "/dev/full", "-o", Path("x.png"), "A"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "保存失败！\n");
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    // Standard output takes the picture alone, as PNG: into a pipe, and into a file.
    {
        testing::DrainedFifo pipe(Path("stdout"));
        ProcessStreams toPipe;
        toPipe.outputPath = Path("stdout");
        run = RunProcess(kCli, {"plot", "-o", "/dev/stdout", "A"}, toPipe);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(pipe.Finish().starts_with("\x89PNG"));
    }
    run = RunProcess(kCli, {"plot", "-o", "/dev/stdout", "A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("\x89PNG"));

    // The labels that cannot be written fail too.
    ProcessStreams streams;
    streams.outputPath = "/dev/full";
    run = RunProcess(kCli, {"plot", "-o", Path("x.png"), "A"}, streams);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
}

TEST_F(CliPlot, DeviceNodesAndLinksToThemStayDevices) {
    // Device nodes of the null and full devices of our own (root may make them).
    const std::string full = Path("full"), null = Path("null");
    if (mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0 ||
        mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no permission to make device nodes";
    }
    ASSERT_TRUE(
        QFile::link(QString::fromStdString(null), QString::fromStdString(Path("link.png"))));
    auto run = RunProcess(kCli, {"plot", "--save", full, "-o", Path("x.png"), "A"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "保存失败！\n");
    run = RunProcess(kCli, {"plot", "-o", Path("link.png"), "A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& node : {full, null}) {
        struct stat status {};
        ASSERT_EQ(lstat(node.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << node;
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("link.png"))).isSymLink());
}

TEST_F(CliPlot, UsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plot", "A"},
          {"plot", "-o", Path("x.gif"), "A"},
          {"plot", "--from", "0", "-o", Path("x.png"), "A"},
          {"plot", "--size", "0x5", "-o", Path("x.png"), "A"},
          {"plot", "--size", "16000x16000", "--ratio", "2", "-o", Path("x.png"), "A"},
          {"plot", "--frobnicate", "-o", Path("x.png"), "A"},
          {"plot", "--param", "A", "-o", Path("x.png"), "A", "A^2"},
          {"plot", "--curve", "0", "-o", Path("x.png"), "A"},
          {"plot", "--curve", "1.5", "-o", Path("x.png"), "A"},
          {"plot", "--integral", "1", "-o", Path("x.png"), "A"},
          {"plot", "--table", "0,1", "-o", Path("x.png"), "A"}}) {
        const auto run = RunProcess(kCli, args);
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliPlot, PrintsThePointsOfInterestOfTheVisibleRange) {
    auto run = RunProcess(kCli, {"plot", "--roots", "--extrema", "--intersect", "A/2", "--integral",
                                 "0,3.14159265358979", "-o", Path("s.png"), "sin(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Y= sin(A)\nYmax=0.999993118388206 Ymin=-0.999993118388206\n"
              "零点 x=-6.28318530717959\n零点 x=-3.14159265358979\n零点 x=0\n"
              "零点 x=3.14159265358979\n零点 x=6.28318530717959\n"
              "极大值 (-4.7123889804, 1)\n极小值 (-1.5707963268, -1)\n"
              "极大值 (1.5707963268, 1)\n极小值 (4.7123889804, -1)\n"
              "交点 (-1.89549426703398, -0.947747133516991)\n交点 (0, 0)\n"
              "交点 (1.89549426703398, 0.947747133516991)\n"
              "∫[0, 3.14159265358979] f(A)dA=2  误差≈5.2E-16\n");

    run = RunProcess(kCli, {"plot", "--extrema", "--intersect", "A+2", "-o", Path("q.png"), "A^2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find("极小值")), "极小值 (0, 0)\n交点 (-1, 1)\n交点 (2, 4)\n");

    // The table: a header and x TAB f(x), "无定义" where f fails, as the window's table shows.
    run = RunProcess(kCli, {"plot", "--from", "0", "--to", "2", "--table", "0,1,0.25", "-o",
                            Path("t.png"), "ln(A)"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find("x\t")),
              "x\tf(x)\n0\t无定义\n0.25\t-1.38629436111989\n0.5\t-0.693147180559945\n"
              "0.75\t-0.287682072451781\n1\t0\n");
}

// A curve whose values' texts grow too long to compute is not said to have no zero, turning point
// or crossing: the solver's message, as `solve` and the plot window give it.
TEST_F(CliPlot, ValuesTooLongToComputeAreSaidNotTakenForNoZero) {
    const std::string twelve = "(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)-1";
    for (const char* option : {"--roots", "--extrema", "--intersect"}) {
        SCOPED_TRACE(option);
        std::vector<std::string> args = {"plot", option};
        if (std::string(option) == "--intersect") args.push_back("0");
        args.insert(args.end(), {"-o", Path("long.png"), twelve});
        const auto run = RunProcess(kCli, args);
        EXPECT_EQ(run.out.find("可见范围内没有"), std::string::npos) << run.out;
        if (run.out.find("1/12") == std::string::npos &&
            run.out.find("0.0833333333333") == std::string::npos) {
            EXPECT_NE(run.err.find("表达式代入后过长，无法计算"), std::string::npos) << run.err;
        }
    }
}

TEST_F(CliPlot, PolesAreNoPointsOfInterestAndAStretchOfZerosIsOneLine) {
    auto run = RunProcess(kCli, {"plot", "--roots", "--intersect", "1000", "-o", Path("c.png"),
                                 "1/sin(A)-1000+1000"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("E+"), std::string::npos) << run.out;
    run = RunProcess(kCli, {"plot", "--extrema", "-o", Path("p.png"), "1/(A-0.5)^2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("极值：可见范围内没有"), std::string::npos) << run.out;
    run = RunProcess(kCli, {"plot", "--roots", "--intersect", "A", "-o", Path("z.png"), "A-A+A"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find("零点")), "零点 x=0\n任意 A 都是解\n");
}

TEST_F(CliPlot, MarkDrawsThePointsIntoThePictureAndOnlyThen) {
    ASSERT_EQ(RunProcess(kCli, {"plot", "-o", Path("plain.png"), "sin(A)"}).exitCode, 0);
    ASSERT_EQ(RunProcess(kCli, {"plot", "--roots", "-o", Path("asked.png"), "sin(A)"}).exitCode, 0);
    ASSERT_EQ(RunProcess(kCli, {"plot", "--roots", "--mark", "-o", Path("marked.png"), "sin(A)"})
                  .exitCode,
              0);
    EXPECT_EQ(Image("asked.png"), Image("plain.png"));
    const QImage marked = Image("marked.png");
    EXPECT_NE(marked, Image("plain.png"));
    // A mark's green cross at the root x = π: 400 + π * 60 pixels, on the axis.
    int green = 0;
    for (int x = 584; x <= 596; ++x)
        for (int y = 294; y <= 306; ++y)
            green += qGreen(marked.pixel(x, y)) > 100 && qRed(marked.pixel(x, y)) < 100 &&
                             qBlue(marked.pixel(x, y)) < 100
                         ? 1
                         : 0;
    EXPECT_GT(green, 4);
}

TEST_F(CliPlot, BadQuestionsSayWhyWithExitOne) {
    struct Row {
        std::vector<std::string> args;
        std::string err;
    };
    const Row rows[] = {
        {{"--integral", "2,1"}, "积分下限必须小于上限！\n"},
        {{"--integral", "0,abc"}, "积分上下限必须是数！\n"},
        {{"--integral", "1,2"}, ""},  // tan's pole at π/2
        {{"--table", "0,1,0"}, "步长不能为零！\n"},
        {{"--table", "0,1,0.00001"}, "数值表不能超过32767行！\n"},
        {{"--table", "1,0,1"}, "起点不能大于终点！\n"},
        {{"--intersect", "ln(-1-A^2)"}, "另一函数在可见范围内不能计算！\n"},
        {{"--polar", "--roots"}, "分析只适用于直角坐标系中的函数 y=f(A)！\n"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"plot"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        args.insert(args.end(), {"-o", Path("x.png"), "tan(A)"});
        const auto run = RunProcess(kCli, args);
        EXPECT_EQ(run.exitCode, 1) << row.args[1];
        if (row.err.empty()) {
            EXPECT_NE(run.err.find("x≈1.57"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, row.err) << row.args[1];
        }
    }
}

}  // namespace
}  // namespace quorvane

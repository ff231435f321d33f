#include "plotter/funfileio.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

class FunFiles : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    void Write(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    testing::RecordingSink sink;
    PlotFunction function;
    const UserWindow window{-10, -5, 20, 10};
};

TEST_F(FunFiles, SaveAndOpenApplyTheRecordAndTheFlag) {
    function.FunExpr = u"A^2";
    function.FunExprX = u"A";
    function.Resize(1);
    function.YValues[0] = 4;
    ASSERT_TRUE(SaveFunFile(Path("fun1.FUN"), function, window, true, sink));
    EXPECT_TRUE(Read(Path("fun1.FUN")).startsWith("20\r\n10\r\n-5\r\n-10\r\n"));

    PlotterState state;
    const std::optional<FunFile> file = OpenFunFile(Path("fun1.FUN"), sink);
    ASSERT_TRUE(file);
    const Curve curve = ApplyFunFile(*file, state);
    EXPECT_TRUE(state.Parametric);
    EXPECT_EQ(curve.record, function);
    EXPECT_EQ(curve.kind, FunctionKind::Parametric);
    EXPECT_TRUE(curve.definition.Parametric);
    EXPECT_EQ(curve.colour, state.Colours.FunctionColour);
    EXPECT_EQ(file->Window, window);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(FunFiles, FailuresKeepTheOldFileAndSaySo) {
    Write(Path("old.FUN"), "kept");
    function.FunExpr = u"\"";
    EXPECT_FALSE(SaveFunFile(Path("old.FUN"), function, window, false, sink));
    EXPECT_FALSE(SaveFunFile(Path("new.FUN"), function, window, false, sink));
    EXPECT_FALSE(QFile::exists(Path("new.FUN")));
    function.FunExpr = u"A";
    EXPECT_FALSE(SaveFunFile(Path("missing/fun1.FUN"), function, window, false, sink));
    EXPECT_EQ(Read(Path("old.FUN")), "kept");
    EXPECT_EQ(sink.messages,
              (std::vector<std::string>{"函数表达式不能包含双引号！", "函数表达式不能包含双引号！",
                                        "保存失败！"}));

    sink.messages.clear();
    EXPECT_FALSE(OpenFunFile(Path("old.FUN"), sink));
    EXPECT_FALSE(OpenFunFile(Path("none.FUN"), sink));
    EXPECT_EQ(sink.messages, std::vector<std::string>(2, "读取失败！"));
}

TEST_F(FunFiles, ReadsGb18030Text) {
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    const QByteArray bytes = gb.encode(
        QStringLiteral("20\r\n10\r\n-5\r\n-10\r\n0\r\n0\r\n0\r\n\"函数\"\r\n1\r\n-1\r\n0\r\n"));
    Write(Path("gb.FUN"), bytes);
    const std::optional<FunFile> file = OpenFunFile(Path("gb.FUN"), sink);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Function.FunExpr, u"函数");
}

}  // namespace
}  // namespace quorvane::plotter

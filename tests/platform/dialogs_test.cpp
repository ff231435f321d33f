#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "engine/evaluator.h"
#include "platform/dialogs.h"
#include "platform/filefolders.h"
#include "platform/scripteddialogs.h"
#include "platform/services.h"
#include "tests/support/qtwarnings.h"

namespace quorvane::platform {
namespace {

TEST(ScriptedDialogs, AnswersFromQueuesAndRecordsInOrder) {
    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(true);
    dialogs.QueueInput(QStringLiteral("12"));
    dialogs.QueueOpenFile(QStringLiteral("/tmp/a.FUN"));
    dialogs.QueueColour(QColor(Qt::red));

    dialogs.ShowMessage(QStringLiteral("除数为零"));
    EXPECT_TRUE(dialogs.AskYesNo(QStringLiteral("继续吗？")));
    EXPECT_EQ(dialogs.InputBox(QStringLiteral("输入 x："), QStringLiteral("x 的值")),
              QStringLiteral("12"));
    EXPECT_EQ(dialogs.OpenFile(QStringLiteral("fun1.FUN"), QStringLiteral("函数(*.FUN)|*.FUN|")),
              QStringLiteral("/tmp/a.FUN"));
    EXPECT_EQ(dialogs.ChooseColor(Qt::black), QColor(Qt::red));
    dialogs.ShowMessage(QStringLiteral("溢出"));

    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("除数为零"), QStringLiteral("溢出")}));
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[1].kind, ScriptedDialogs::Kind::Question);
    EXPECT_EQ(shown[2].text, QStringLiteral("输入 x："));
    EXPECT_EQ(shown[2].title, QStringLiteral("x 的值"));
    EXPECT_EQ(shown[3].filter, QStringLiteral("函数(*.FUN)|*.FUN|"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(ScriptedDialogs, UnqueuedDialogIsReportedAndAnsweredAsCancelled) {
    ScriptedDialogs dialogs;
    QStringList reports;
    dialogs.onUnexpected = [&](const QString& what) { reports << what; };
    EXPECT_FALSE(dialogs.AskYesNo(QStringLiteral("继续吗？")));
    EXPECT_EQ(dialogs.InputBox(QStringLiteral("输入："), QStringLiteral("值")), QString());
    EXPECT_FALSE(dialogs.SaveFile(QString(), QString()).has_value());
    EXPECT_FALSE(dialogs.ChooseColor(Qt::black).has_value());
    EXPECT_EQ(reports.size(), 4);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("继续吗？")));
}

TEST(ScriptedDialogs, EngineMessagesReachTheMessageBox) {
    ScriptedDialogs dialogs;
    DialogMessageSink sink(dialogs);
    Evaluator evaluator(sink, nullptr);
    EXPECT_EQ(evaluator.EvaluateExpression(u"1/0"), kNull);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("除数为零")});
}

TEST(ScriptedDialogs, AFailureWithoutADescriptionSaysExpressionError) {
    ScriptedDialogs dialogs;
    DialogMessageSink sink(dialogs);
    Evaluator evaluator(sink, nullptr);
    for (std::u16string_view text : {u"5*", u"()"})
        evaluator.EvaluateExpression(text);
    EXPECT_EQ(dialogs.messages(), QStringList(2, kExpressionError));
}

TEST(ScriptedDialogs, DialogsWithoutAWindowStandOverTheActionsWindow) {
    ScriptedDialogs dialogs;
    DialogMessageSink sink(dialogs);
    QWidget converter;
    QWidget calculator;
    dialogs.ShowMessage(QStringLiteral("无主"));
    {
        const Dialogs::Over over(dialogs, &converter);
        sink.ShowMessage(u"类型不匹配");
        {
            const Dialogs::Over inner(dialogs, &calculator);
            dialogs.ShowMessage(QStringLiteral("内"));
        }
        dialogs.For(&calculator)->ShowMessage(QStringLiteral("自己的"));
        dialogs.ShowMessage(QStringLiteral("外"));
    }
    dialogs.ShowMessage(QStringLiteral("之后"));
    std::vector<const QWidget*> windows;
    for (const auto& shown : dialogs.takeShown())
        windows.push_back(shown.window);
    EXPECT_EQ(windows, (std::vector<const QWidget*>{nullptr, &converter, &calculator, &calculator,
                                                    &converter, nullptr}));
}

TEST(Dialogs, FilterInTheBarForm) {
    EXPECT_EQ(ToQtFilter(QStringLiteral("函数文件(*.FUN)|*.FUN|")),
              QStringLiteral("函数文件 (*.FUN)"));
    EXPECT_EQ(ToQtFilter(QStringLiteral("位图(*.bmp)|*.bmp|所有文件(*.*)|*.*|")),
              QStringLiteral("位图 (*.bmp);;所有文件 (*.*)"));
    EXPECT_EQ(ToQtFilter(QString()), QString());
}

TEST(Desktop, OpensOnlyWebMailAndFileAddresses) {
    RecordingDesktop desktop;
    EXPECT_TRUE(desktop.OpenUrl(QUrl(QStringLiteral("https://example.org/quorvane"))));
    EXPECT_TRUE(desktop.OpenUrl(QUrl(QStringLiteral("mailto:dev@example.org?subject=Hi"))));
    EXPECT_TRUE(desktop.OpenUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/readme.htm"))));
    EXPECT_FALSE(desktop.OpenUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(desktop.OpenUrl(QUrl(QStringLiteral("http://example.org"))));
    EXPECT_EQ(desktop.opened.size(), 3u);
}

TEST(Printer, PrintsAnImageToAPdfFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QtPrinter printer(path);
    ASSERT_TRUE(printer.PrintImage(image));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
}

TEST(Printer, APrintThatCannotStartFailsWithoutAWarning) {
    testing::QtWarnings warnings;
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_FALSE(QtPrinter(QStringLiteral("/nonexistent/folder/page.pdf")).PrintImage(image));
    EXPECT_EQ(warnings.Take().join(QLatin1Char('|')).toStdString(), "");
    // Only where no printer is installed: the default one is never printed on by a test.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_FALSE(QtPrinter().PrintImage(image));
    }
    EXPECT_EQ(warnings.Take().join(QLatin1Char('|')).toStdString(), "");
}

TEST(FileFolders, StartWhereTheCallerSaysUntilAFileIsChosenThenInItsFolder) {
    QTemporaryDir home;
    const QString kept = home.filePath(QStringLiteral("config/settings.ini"));
    const QString chosen = home.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    FileFolders folders;
    folders.KeepIn(kept);
    EXPECT_EQ(folders.StartPath(QStringLiteral("/opt/q/fun1.FUN")),
              QStringLiteral("/opt/q/fun1.FUN"));
    folders.Chosen(chosen + QStringLiteral("/graph.FUN"));
    EXPECT_EQ(folders.StartPath(QStringLiteral("/opt/q/fun1.bmp")),
              chosen + QStringLiteral("/fun1.bmp"));
    // Across runs through the settings file; a folder removed since is no start.
    FileFolders next;
    next.KeepIn(kept);
    EXPECT_EQ(next.StartPath(QStringLiteral("/opt/q/fun1.FUN")),
              chosen + QStringLiteral("/fun1.FUN"));
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    EXPECT_EQ(next.StartPath(QStringLiteral("/opt/q/fun1.FUN")), QStringLiteral("/opt/q/fun1.FUN"));
    // Without a settings file the folder is kept for the run only.
    FileFolders alone;
    alone.Chosen(home.filePath(QStringLiteral("a.csv")));
    EXPECT_EQ(alone.StartPath(QStringLiteral("/x/b.csv")), home.filePath(QStringLiteral("b.csv")));
    FileFolders other;
    other.KeepIn(home.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(other.StartPath(QStringLiteral("/x/b.csv")), QStringLiteral("/x/b.csv"));
}

TEST(Clipboard, MemoryClipboardKeepsTextOrImage) {
    MemoryClipboard clipboard;
    clipboard.SetText(QStringLiteral("1+2"));
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1+2"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    clipboard.SetImage(image);
    EXPECT_EQ(clipboard.Image(), image);
    EXPECT_TRUE(clipboard.Text().isEmpty());
}

}  // namespace
}  // namespace quorvane::platform

namespace quorvane::platform {
namespace {

TEST(ShippedFiles, BesideTheProgramFirstThenTheInstalledShareFolder) {
    QTemporaryDir root;
    const QDir prefix(root.path());
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("share/quorvane")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString share = QDir(prefix.filePath(QStringLiteral("share/quorvane"))).canonicalPath();
    auto touch = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    EXPECT_EQ(ShippedFilesDirectory(bin), bin) << "nothing shipped anywhere: the program's own";
    ASSERT_TRUE(touch(share + QStringLiteral("/readme.htm")));
    EXPECT_EQ(ShippedFilesDirectory(bin), share);
    ASSERT_TRUE(touch(bin + QStringLiteral("/readme.htm")));
    EXPECT_EQ(ShippedFilesDirectory(bin), bin);
}

}  // namespace
}  // namespace quorvane::platform

#include "converter/converterwindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/skinnedpushbutton.h"
#include "platform/scriptedplatform.h"
#include "tests/support/accessibility.h"
#include "tests/support/recordingsink.h"
#include "tests/support/usermessages.h"
#include "tests/support/windowfixture.h"

namespace quorvane::converter {
namespace {

// "长度" with 米 (1) and 厘米 (100); "空" without units; "满" with 255 units.
QByteArray SmallTable() {
    QByteArray table =
        "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"255\"\r\n"
        "\"长度\"\r\n\"米\"\r\n\"1\"\r\n\"厘米\"\r\n\"100\"\r\n\"空\"\r\n\"满\"\r\n";
    for (int j = 0; j < 255; ++j)
        table += "\"u\"\r\n\"1\"\r\n";
    return table;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ConverterWindowTest : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        programDir = folder.filePath(QStringLiteral("program"));
        QDir().mkpath(programDir);
        files = {folder.filePath(QStringLiteral("data/Quorvane/cover.ini")),
                 programDir + QStringLiteral("/cover.ini")};
    }
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswersUsed()); }

    // Opens the window on the given shipped table (the real one by default).
    void Open(const QByteArray& shipped = {}) {
        if (shipped.isEmpty()) {
            QFile::copy(QStringLiteral(QUORVANE_SHIPPED_TABLE), files.shipped);
        } else {
            WriteBytes(files.shipped, shipped);
        }
        window = std::make_unique<ConverterWindow>(scripted.services, evaluator, files);
        window->show();
    }
    void Shown() {
        ASSERT_TRUE(window->isVisible());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename T>
    T* Find(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* categoryBox_() { return Find<QComboBox>("Comstyle"); }
    QListWidget* List(const char* name) { return Find<QListWidget>(name); }
    controls::ExpressionEntry* Entry() { return Find<controls::ExpressionEntry>("txtstring"); }
    QString Ratio() { return Find<QLineEdit>("labbi")->text(); }
    QString Value() { return Find<QLabel>("labvalue")->text(); }
    void Click(const char* button) { ClickButton(window.get(), button); }
    void Type(const QString& text) {
        Entry()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(Entry(), text);
    }
    void Select(const char* list, int row) {
        QListWidget* units = List(list);
        QTest::mouseClick(units->viewport(), Qt::LeftButton, {},
                          units->visualItemRect(units->item(row)).center());
    }
    QStringList Prompts() {
        QStringList prompts;
        for (const auto& shown : dialogs.takeShown()) {
            prompts << (shown.kind == platform::ScriptedDialogs::Kind::Input
                            ? QStringLiteral("? ")
                            : QStringLiteral("! ")) +
                           shown.text;
        }
        return prompts;
    }

    QTemporaryDir folder;
    QString programDir;
    CoverFiles files;
    testing::RecordingSink sink;
    Evaluator evaluator{sink, [] { return AngleUnit::Radians; }};
    std::unique_ptr<ConverterWindow> window;
};

TEST_F(ConverterWindowTest, FreshWindowShowsTemperature) {
    Open();
    Shown();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("单位、汇率"));
    EXPECT_EQ(window->size(), QSize(393, 481));
    EXPECT_EQ(categoryBox_()->currentText(), QStringLiteral("温度"));
    EXPECT_EQ(categoryBox_()->count(), 12);
    for (const char* list : {"comfrom", "comto"}) {
        ASSERT_EQ(List(list)->count(), 3);
        EXPECT_EQ(List(list)->item(2)->text(), QStringLiteral("华氏"));
        EXPECT_EQ(List(list)->currentItem()->text(), QStringLiteral("摄氏度"));
    }
    EXPECT_EQ(Ratio(), QStringLiteral("A"));
    EXPECT_FALSE(Find<QLineEdit>("labbi")->isEnabled());
    EXPECT_EQ(Find<QLabel>("labvalue")->toolTip(), QStringLiteral("单击鼠标即可保存到剪切板"));
    EXPECT_EQ(Find<QLabel>("Label2")->text(), QStringLiteral("->"));
}

TEST_F(ConverterWindowTest, EscClosesTheWindowFromAnyControl) {
    Open();
    Shown();
    QTest::keyClick(Entry(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    window->show();
    QTest::keyClick(List("comfrom"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConverterWindowTest, TemperatureByEnterKeepsTheInputAsTyped) {
    Open();
    Shown();
    Select("comto", 2);
    EXPECT_EQ(Ratio(), QStringLiteral("9/5*A+32"));
    Type(QStringLiteral("50*2"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    EXPECT_EQ(Value(), QStringLiteral("212"));
    EXPECT_EQ(Entry()->text(), QStringLiteral("50*2"));
    // A new unit pair converts a number again at once.
    Entry()->setText(QStringLiteral("100"));
    Select("comfrom", 1);
    EXPECT_EQ(Ratio(), QStringLiteral("9/5*A-459.67"));
    EXPECT_EQ(Value(), QStringLiteral("-279.67"));
}

TEST_F(ConverterWindowTest, RatioCategoryEvaluatesAndMultiplies) {
    Open(SmallTable());
    Shown();
    categoryBox_()->setCurrentIndex(1);
    EXPECT_EQ(List("comto")->count(), 2);
    EXPECT_EQ(Ratio(), QStringLiteral("1：1"));
    Select("comto", 1);
    EXPECT_EQ(Ratio(), QStringLiteral("1：100"));

    Type(QStringLiteral("3"));
    Click("RainButton5");
    EXPECT_EQ(Value(), QStringLiteral("300"));

    // The button does not take the focus, so a typed expression is converted, not emptied.
    Entry()->clear();
    Type(QStringLiteral("2*3"));
    Click("RainButton5");
    EXPECT_TRUE(Entry()->hasFocus());
    EXPECT_EQ(Entry()->text(), QStringLiteral("6"));
    EXPECT_EQ(Value(), QStringLiteral("600"));

    Entry()->clear();
    QTest::keyClick(Entry(), Qt::Key_Return);
    EXPECT_EQ(Entry()->text(), QStringLiteral("0"));
    EXPECT_EQ(Value(), QStringLiteral("0"));

    // A failed conversion leaves the evaluator's message alone, empties the value and keeps
    // the text as typed, selected, so the next key replaces it.
    Entry()->clear();
    Type(QStringLiteral("2*"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    EXPECT_EQ(Entry()->text(), QStringLiteral("2*"));
    EXPECT_EQ(Entry()->textCursor().selectedText(), QStringLiteral("2*"));
    EXPECT_EQ(Value(), QString());
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(sink.messages.size(), 1u);
    QTest::keyClicks(Entry(), QStringLiteral("7"));
    EXPECT_EQ(Entry()->text(), QStringLiteral("7"));

    // A category without units has nothing to convert.
    categoryBox_()->setCurrentIndex(2);
    EXPECT_EQ(List("comfrom")->count(), 0);
    EXPECT_EQ(Ratio(), QString());
    Click("RainButton5");
    EXPECT_EQ(Value(), QString());
}

TEST_F(ConverterWindowTest, LeavingTheInputEmptiesAnExpressionButNotANumber) {
    Open();
    Shown();
    Type(QStringLiteral("2*3"));
    // Another application or a popup taking the focus is not the user leaving the box.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(Entry(), &away);
        EXPECT_EQ(Entry()->text(), QStringLiteral("2*3"));
    }
    QTest::keyClick(Entry(), Qt::Key_Tab);
    EXPECT_FALSE(Entry()->hasFocus());
    EXPECT_EQ(Entry()->text(), QString());

    Type(QStringLiteral("1.50"));
    Select("comfrom", 1);
    EXPECT_EQ(Entry()->text(), QStringLiteral("1.50"));
    EXPECT_EQ(Value(), QStringLiteral("-271.65"));
}

TEST_F(ConverterWindowTest, ValueClickCopiesAndTheEntryIsColoured) {
    Open();
    Shown();
    Type(QStringLiteral("37+1"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    QTest::mouseClick(Find<QLabel>("labvalue"), Qt::LeftButton);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("38"));
    QTextCursor plus(Entry()->document());
    plus.setPosition(3);
    EXPECT_EQ(plus.charFormat().foreground().color(), QColor(0, 0, 255));
    // From the keyboard: Tab to the value, then Space.
    clipboard.SetText(QString());
    Find<QLabel>("labvalue")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Find<QLabel>("labvalue"), Qt::Key_Space);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("38"));
}

TEST_F(ConverterWindowTest, TheNewUnitsQuestionsAreTitledAfterWhatTheyAsk) {
    Open(SmallTable());
    Shown();
    categoryBox_()->setCurrentIndex(1);
    dialogs.QueueInput(QStringLiteral("步"));
    dialogs.QueueInput(QString());  // cancelled
    Click("newHV");
    QStringList titles;
    for (const auto& shown : dialogs.takeShown())
        titles << shown.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("新单位名称"), QStringLiteral("新单位换算率")}));
}

TEST_F(ConverterWindowTest, AddingAUnitReAsksSavesTheUserCopyAndSelectsTheNewUnit) {
    Open(SmallTable());
    Shown();
    const QByteArray shipped = ReadBytes(files.shipped);
    // An installed program's folder is read-only (root may still write it, so the listing is
    // compared too).
    QFile::setPermissions(programDir, QFile::ReadOwner | QFile::ExeOwner);
    const QStringList programFiles = QDir(programDir).entryList(QDir::Files | QDir::Hidden);
    categoryBox_()->setCurrentIndex(1);
    dialogs.QueueInput(QStringLiteral("步\""));
    dialogs.QueueInput(QStringLiteral("步"));
    dialogs.QueueInput(QStringLiteral("abc"));
    dialogs.QueueInput(QStringLiteral("3/2"));
    Click("newHV");
    EXPECT_EQ(
        Prompts(),
        (QStringList{
            QStringLiteral("? 请输入新长度名称"), QStringLiteral("! 名称不能包含双引号或换行！"),
            QStringLiteral("? 请输入新长度名称"), QStringLiteral("? 请输入1米相当于多少步"),
            QStringLiteral("! 输入数据必须为数字，且数字精度不大于双精度！请重新输入"),
            QStringLiteral("? 请输入1米相当于多少步")}));
    // Back in the category it was added to, the new unit selected.
    EXPECT_EQ(categoryBox_()->currentIndex(), 1);
    EXPECT_EQ(List("comto")->currentItem()->text(), QStringLiteral("步"));
    EXPECT_EQ(Ratio(), QStringLiteral("1：1.5"));
    ASSERT_EQ(window->table().categories[0].units.size(), 3u);
    EXPECT_EQ(window->table().categories[0].units[2].rate, u"1.5");

    // The shipped table is never written; the user's file holds only the unit they added, which
    // is read on top of the shipped table.
    EXPECT_EQ(ReadBytes(files.shipped), shipped);
    EXPECT_EQ(QDir(programDir).entryList(QDir::Files | QDir::Hidden), programFiles);
    QFile::setPermissions(programDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(files.userCopy),
              QByteArray("\"1\"\r\n\"1\"\r\n\"长度\"\r\n\"步\"\r\n\"1.5\"\r\n"));
    ConverterWindow again(scripted.services, evaluator, files);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.table().categories[0].units.size(), 3u);

    // A later release's table shows beneath it: its new units and rates, the user's unit last.
    WriteBytes(files.shipped,
               QByteArray(SmallTable()).replace("\"厘米\"\r\n\"100\"", "\"厘米\"\r\n\"100.0\""));
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.table().categories[0].units.size(), 3u);
    EXPECT_EQ(again.table().categories[0].units[1].rate, u"100.0");
    EXPECT_EQ(again.table().categories[0].units[2].name, u"步");
}

TEST_F(ConverterWindowTest, AnOldWholeCopyIsMigratedToTheUnitsTheUserAdded) {
    // The copy an earlier version kept: the whole table as it was then, with the user's "步".
    QByteArray old = SmallTable();
    old.replace("\"3\"\r\n\"2\"\r\n\"0\"", "\"3\"\r\n\"3\"\r\n\"0\"");
    old.replace("\"厘米\"\r\n\"100\"\r\n", "\"厘米\"\r\n\"99\"\r\n\"步\"\r\n\"1.5\"\r\n");
    QDir().mkpath(QFileInfo(files.userCopy).absolutePath());
    WriteBytes(files.userCopy, old);
    Open(SmallTable());
    Shown();
    categoryBox_()->setCurrentIndex(1);
    EXPECT_EQ(window->table().categories[0].units[1].rate, u"100");  // the shipped rate
    ASSERT_EQ(window->table().categories[0].units.size(), 3u);
    dialogs.QueueInput(QStringLiteral("尺"));
    dialogs.QueueInput(QStringLiteral("3"));
    Click("newHV");
    // Saved once, the file keeps the user's units alone, the old one and the new one.
    EXPECT_EQ(ReadBytes(files.userCopy),
              QByteArray("\"1\"\r\n\"2\"\r\n\"长度\"\r\n\"步\"\r\n\"1.5\"\r\n\"尺\"\r\n\"3\"\r\n"));
    EXPECT_EQ(window->table().categories[0].units.size(), 4u);
}

TEST_F(ConverterWindowTest, TemperatureIsRefusedBeforeTheQuestionsAndCancelStops) {
    Open();
    Shown();
    Click("newHV");
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("! 对不起，温度暂不能新建单位！")});
    categoryBox_()->setCurrentIndex(1);
    dialogs.QueueInput(QStringLiteral("步"));
    dialogs.QueueInput(QString());
    Click("newHV");
    EXPECT_EQ(Prompts().size(), 2);
    window->close();
    EXPECT_FALSE(QFile::exists(files.userCopy));  // nothing added, nothing written
}

TEST_F(ConverterWindowTest, MessagesStandOverTheConverterAndTellOnce) {
    Evaluator showing{messages, [] { return AngleUnit::Radians; }};
    Open(SmallTable());
    window = std::make_unique<ConverterWindow>(scripted.services, showing, files);
    window->show();
    Shown();
    categoryBox_()->setCurrentIndex(1);
    // A typo gives one message, the engine's, over this window; the empty description of "5*"
    // reads "表达式错误！".
    for (const char* typo : {"5*", "()"}) {
        Entry()->setText(QString::fromLatin1(typo));
        Click("RainButton5");
        const auto shown = dialogs.takeShown();
        ASSERT_EQ(shown.size(), 1u) << typo;
        EXPECT_EQ(shown[0].text, QStringLiteral("表达式错误！"));
        EXPECT_EQ(shown[0].window, window.get());
        EXPECT_EQ(Entry()->text(), QString::fromLatin1(typo));
    }
    // Both questions of "新 建" stand over it too.
    dialogs.QueueInput(QStringLiteral("步"));
    dialogs.QueueInput(QString());
    Click("newHV");
    const auto asked = dialogs.takeShown();
    ASSERT_EQ(asked.size(), 2u);
    for (const auto& question : asked)
        EXPECT_EQ(question.window, window.get());
}

TEST_F(ConverterWindowTest, ATemperatureBelowAbsoluteZeroIsRefused) {
    Open();
    Shown();
    Type(QStringLiteral("-300"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    EXPECT_EQ(Value(), QString());
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("低于绝对零度！")});
    Entry()->setText(QStringLiteral("-273.15"));
    Select("comto", 1);
    EXPECT_EQ(Value(), QStringLiteral("0"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ConverterWindowTest, ExchangeRateIsAskedTheOtherWayAndStoredAsTheReciprocal) {
    Open();
    Shown();
    categoryBox_()->setCurrentIndex(categoryBox_()->count() - 1);
    ASSERT_EQ(categoryBox_()->currentText(), QStringLiteral("汇率"));
    dialogs.QueueInput(QStringLiteral("比索"));
    dialogs.QueueInput(QStringLiteral("0"));
    dialogs.QueueInput(QStringLiteral("0.4"));
    Click("newHV");
    EXPECT_EQ(
        Prompts(),
        (QStringList{QStringLiteral("? 请输入新汇率名称"),
                     QStringLiteral("? 请输入1比索相当于多少人民币"),
                     QStringLiteral("! 输入数据必须为数字，且数字精度不大于双精度！请重新输入"),
                     QStringLiteral("? 请输入1比索相当于多少人民币")}));
    ASSERT_EQ(categoryBox_()->currentText(), QStringLiteral("汇率"));
    const int last = List("comfrom")->count() - 1;
    EXPECT_EQ(List("comfrom")->item(last)->text(), QStringLiteral("比索"));
    EXPECT_EQ(List("comto")->currentRow(), last);
    Select("comfrom", last);
    Select("comto", 0);
    Type(QStringLiteral("10"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    EXPECT_EQ(Value(), QStringLiteral("4"));
}

TEST_F(ConverterWindowTest, AFullCategoryIsRefusedBeforeAnyQuestion) {
    Open(SmallTable());
    Shown();
    categoryBox_()->setCurrentIndex(3);
    Click("newHV");
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("! 该类型的单位已满！")});
    EXPECT_FALSE(QFile::exists(files.userCopy));
}

TEST_F(ConverterWindowTest, AFailedSaveKeepsThePreviousTable) {
    // A name so long that no temporary file can be made beside it: the save fails.
    files.userCopy = folder.filePath(QString(250, QLatin1Char('c')) + QStringLiteral(".ini"));
    WriteBytes(files.userCopy, SmallTable());
    Open(SmallTable());
    Shown();
    categoryBox_()->setCurrentIndex(1);
    dialogs.QueueInput(QStringLiteral("步"));
    dialogs.QueueInput(QStringLiteral("2"));
    Click("newHV");
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("打开汇率文件错误！文件丢失！请重新安装软件！")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadBytes(files.userCopy), SmallTable());
    // The next opening reads the file again; closing then has nothing to write.
    window->show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->table().categories[0].units.size(), 2u);
    window->close();
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ConverterWindowTest, AMalformedTableHidesTheWindowAndIsReadAgainNextTime) {
    Open("\"2\"\r\n\"1\"\r\n");
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("打开汇率文件错误！文件丢失！请重新安装软件！")});
    EXPECT_FALSE(window->isVisible());
    window->close();
    EXPECT_FALSE(QFile::exists(files.userCopy));

    WriteBytes(files.shipped, SmallTable());
    window->show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(categoryBox_()->count(), 4);
}

TEST_F(ConverterWindowTest, ReadsATableWrittenInGb18030) {
    // "1", "1", "长度", "米", "1".
    Open("\"1\"\r\n\"1\"\r\n\"\xB3\xA4\xB6\xC8\"\r\n\"\xC3\xD7\"\r\n\"1\"\r\n");
    Shown();
    EXPECT_EQ(categoryBox_()->itemText(1), QStringLiteral("长度"));
    categoryBox_()->setCurrentIndex(1);
    EXPECT_EQ(List("comto")->item(0)->text(), QStringLiteral("米"));
}

TEST_F(ConverterWindowTest, ControlsCanBeNamedAndUsedByAssistiveTechnology) {
    Open();
    Shown();
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    for (const char* name : {"Comstyle", "comfrom", "comto", "labbi", "txtstring", "labvalue"}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Find<QWidget>(name));
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << name;
    }
    Entry()->setText(QStringLiteral("100"));
    EXPECT_TRUE(testing::PressAccessibleButton(window.get(), QStringLiteral("计算")));
    EXPECT_EQ(Value(), QStringLiteral("100"));
    // The converted value is read and announced, under its name.
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(Find<QWidget>("labvalue"));
    EXPECT_EQ(value->text(QAccessible::Name), QStringLiteral("值"));
    ASSERT_NE(value->textInterface(), nullptr);
    EXPECT_EQ(value->textInterface()->text(0, -1), QStringLiteral("100"));

    EXPECT_TRUE(testing::PressAccessibleButton(window.get(), QStringLiteral("关闭")));
    EXPECT_FALSE(window->isVisible());
}

TEST(ConverterFiles, TheWindowAndTheCommandLineUseTheSameUserCopy) {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    const CoverFiles files = DefaultCoverFiles(QStringLiteral("/opt/quorvane/bin"));
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(files.userCopy, QString::fromStdU16String(UserTablePath().u16string()));
    EXPECT_EQ(files.shipped, QStringLiteral("/opt/quorvane/bin/cover.ini"));
}

// The rows the command line's tests run too: the window says the same, once, and a failed
// conversion leaves no earlier result beside the input.
class ConverterMessages : public ConverterWindowTest,
                          public ::testing::WithParamInterface<testing::ConversionMessages> {
  protected:
    void SelectNamed(const char* list, const std::string& name) {
        const QList<QListWidgetItem*> found =
            List(list)->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        Select(list, List(list)->row(found[0]));
    }
    Evaluator showing{messages, [] { return AngleUnit::Radians; }};
};

TEST_P(ConverterMessages, SayWhatTheCommandLineSaysAndClearTheResult) {
    const testing::ConversionMessages& row = GetParam();
    Open();
    window = std::make_unique<ConverterWindow>(scripted.services, showing, files);
    window->show();
    Shown();
    categoryBox_()->setCurrentText(QString::fromStdString(row.category));
    SelectNamed("comfrom", row.from);
    SelectNamed("comto", row.to);
    Type(QStringLiteral("1"));
    QTest::keyClick(Entry(), Qt::Key_Return);
    ASSERT_FALSE(Value().isEmpty());
    Entry()->clear();
    Type(QString::fromStdString(row.value));
    QTest::keyClick(Entry(), Qt::Key_Return);
    QStringList expected;
    for (const std::string& message : row.messages)
        expected << QString::fromStdString(message);
    EXPECT_EQ(TakeMessages(), expected);
    EXPECT_EQ(Value().isEmpty(), !row.messages.empty()) << Value().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ConverterMessages,
                         ::testing::ValuesIn(testing::kConversionMessages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvane::converter

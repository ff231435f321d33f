#include "statistics/statisticswindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/skinnedpushbutton.h"
#include "tests/support/accessibility.h"
#include "tests/support/windowfixture.h"

namespace quorvane::statistics {
namespace {

class StatisticsWindowTest : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        window = std::make_unique<StatisticsWindow>(scripted.services, evaluator);
        Show(window);
        entry = window->findChild<controls::ExpressionEntry*>(QStringLiteral("Text1"));
        data = window->findChild<QListWidget*>(QStringLiteral("List1"));
        results = window->findChild<QListWidget*>(QStringLiteral("List2"));
        ASSERT_TRUE(entry && data && results);
    }
    controls::SkinnedPushButton* Button(const char* name) {
        return window->findChild<controls::SkinnedPushButton*>(QString::fromLatin1(name));
    }
    void Click(const char* button) { ClickButton(window.get(), button); }
    void Type(const QString& keys) { QTest::keyClicks(entry, keys); }
    void Add(const QString& expression) {
        Type(expression);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    void ClickItem(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    }
    static QStringList Texts(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    Evaluator evaluator{messages, [] { return AngleUnit::Radians; }};
    std::unique_ptr<StatisticsWindow> window;
    controls::ExpressionEntry* entry = nullptr;
    QListWidget* data = nullptr;
    QListWidget* results = nullptr;
};

TEST_F(StatisticsWindowTest, OpensWithTheAddAndDeleteButtonsDisabled) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("统计计算"));
    EXPECT_FALSE(Button("btnadd")->isEnabled());
    EXPECT_FALSE(Button("btndel")->isEnabled());
    EXPECT_TRUE(Button("btnrun")->isEnabled());
    EXPECT_EQ(data->selectionMode(), QAbstractItemView::ExtendedSelection);
    Type(QStringLiteral("1"));
    EXPECT_TRUE(Button("btnadd")->isEnabled());
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_FALSE(Button("btnadd")->isEnabled());
    QTest::keyClick(entry, Qt::Key_Return);  // the disabled button's Enter does nothing
    EXPECT_EQ(data->count(), 0);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(StatisticsWindowTest, EscClosesTheWindowFromAnyControl) {
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    window->show();
    QTest::keyClick(results, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(StatisticsWindowTest, EveryControlIsNamedAndTheButtonsPressableByCaption) {
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    const std::pair<QWidget*, const char*> boxes[] = {
        {entry, "数据输入框"}, {data, "数据列表"}, {results, "计算结果"}};
    for (const auto& [box, name] : boxes) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                  QString::fromUtf8(name));
    }
    entry->setText(QStringLiteral("7"));
    ASSERT_TRUE(testing::PressAccessibleButton(window.get(), QStringLiteral("加 入")));
    ASSERT_TRUE(testing::PressAccessibleButton(window.get(), QStringLiteral("计 算")));
    EXPECT_EQ(results->count(), 7);
    for (const char* caption : {"删 除", "剪切板提取", "智能提取", "关闭"})
        EXPECT_TRUE(testing::PressAccessibleButton(window.get(), QString::fromUtf8(caption)));
}

TEST_F(StatisticsWindowTest, TypedEntriesAreEvaluatedAndComputed) {
    Add(QStringLiteral("2*3"));
    EXPECT_EQ(Texts(data), QStringList{QStringLiteral("6")});
    EXPECT_EQ(entry->text(), QString());
    EXPECT_TRUE(entry->hasFocus());

    // A typo gives the evaluator's one message, over this window, and keeps the text as
    // typed, selected: the next key replaces it.
    for (const char* typo : {"abc", "5*"}) {
        entry->clear();
        Type(QString::fromLatin1(typo));
        Click("btnadd");
        EXPECT_EQ(entry->text(), QString::fromLatin1(typo));
        EXPECT_EQ(entry->textCursor().selectedText(), QString::fromLatin1(typo));
        const auto shown = dialogs.takeShown();
        ASSERT_EQ(shown.size(), 1u) << typo;
        EXPECT_EQ(shown[0].text, QStringLiteral("表达式错误！"));
        EXPECT_EQ(shown[0].window, window.get());
    }
    Type(QStringLiteral("4"));
    EXPECT_EQ(entry->text(), QStringLiteral("4"));
    EXPECT_EQ(data->count(), 1);

    entry->clear();
    data->clear();
    for (const char* number : {"2", "4", "4", "4", "5", "5", "7", "9"})
        Add(QString::fromLatin1(number));
    Click("btnrun");
    EXPECT_EQ(Texts(results),
              QStringList({QStringLiteral("总个数：8"), QStringLiteral("数值总和：40"),
                           QStringLiteral("平方和：232"), QStringLiteral("平均值：5"),
                           QStringLiteral("方差：4"), QStringLiteral("标准偏差一：2"),
                           QStringLiteral("标准偏差二：2.1380899352994")}));

    data->clear();
    Click("btnrun");  // an empty list only clears the results
    EXPECT_EQ(results->count(), 0);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(StatisticsWindowTest, ClickedEntryGoesToTheEntryAndSelectedOnesAreDeleted) {
    for (const char* number : {"1", "2", "3", "4"})
        Add(QString::fromLatin1(number));
    ClickItem(data, 1);
    EXPECT_EQ(entry->text(), QStringLiteral("2"));
    EXPECT_TRUE(Button("btndel")->isEnabled());
    ClickItem(data, 3, Qt::ControlModifier);
    EXPECT_EQ(entry->text(), QStringLiteral("4"));
    Click("btndel");
    EXPECT_EQ(Texts(data), QStringList({QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_FALSE(Button("btndel")->isEnabled());
    window->DeleteSelected();  // a disabled button's click does nothing
    EXPECT_EQ(data->count(), 2);

    ClickItem(data, 0);
    EXPECT_TRUE(Button("btndel")->isEnabled());
    QTest::keyClick(data, Qt::Key_Down);  // moving by keys picks as a click does
    EXPECT_EQ(entry->text(), QStringLiteral("3"));
}

TEST_F(StatisticsWindowTest, ClickedResultLineGoesToTheEntryAndTheClipboard) {
    for (const char* number : {"2", "4", "4", "4", "5", "5", "7", "9"})
        Add(QString::fromLatin1(number));
    Click("btnrun");
    ClickItem(results, 3);
    EXPECT_EQ(entry->text(), QStringLiteral("平均值：5"));
    EXPECT_EQ(clipboard.Text(), QStringLiteral("平均值：5"));
}

TEST_F(StatisticsWindowTest, ClipboardRunsAndTableCells) {
    Type(QStringLiteral("12"));
    clipboard.SetText(QStringLiteral("1 2 3"));
    Click("getdata");
    EXPECT_EQ(Texts(data),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(entry->text(), QString());

    data->clear();
    clipboard.SetText(QStringLiteral("a\tb\n1\t2\n3\t4"));
    Click("wisegetdata");
    EXPECT_EQ(Texts(data), QStringList({QStringLiteral("1"), QStringLiteral("2"),
                                        QStringLiteral("3"), QStringLiteral("4")}));

    // A spreadsheet's grouped numbers are read; the cells left out are counted in the window,
    // with no box to dismiss.
    data->clear();
    clipboard.SetText(QStringLiteral("金额\n1,234.50\n￥2,000\n3\n"));
    Click("wisegetdata");
    EXPECT_EQ(Texts(data), QStringList({QStringLiteral("1234.50"), QStringLiteral("2000"),
                                        QStringLiteral("3")}));
    auto* note = window->findChild<QLabel*>(QStringLiteral("labskipped"));
    EXPECT_EQ(note->text(), QStringLiteral("有 1 个单元格不是数字，未提取"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    clipboard.SetText(QStringLiteral("1\t2"));
    Click("wisegetdata");
    EXPECT_EQ(note->text(), QString());
    EXPECT_FALSE(note->isVisible());
    data->clear();
    clipboard.SetText(QStringLiteral("a\tb\n1\t2\n3\t4"));
    Click("wisegetdata");

    Type(QStringLiteral("7"));
    clipboard.SetText(QStringLiteral("没有数字"));
    Click("getdata");
    Click("wisegetdata");
    EXPECT_EQ(data->count(), 4);
    EXPECT_EQ(entry->text(), QStringLiteral("7"));  // nothing taken, nothing cleared
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(StatisticsWindowTest, LinesWithoutAValueShowErrorAndTheWindowGoesOn) {
    Add(QStringLiteral("1E+200"));
    Click("btnrun");
    EXPECT_EQ(Texts(results),
              QStringList({QStringLiteral("总个数：1"), QStringLiteral("数值总和：1E+200"),
                           QStringLiteral("平方和：错误！"), QStringLiteral("平均值：1E+200"),
                           QStringLiteral("方差：0"), QStringLiteral("标准偏差一：0"),
                           QStringLiteral("标准偏差二：错误！")}));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("溢出")});
    Add(QStringLiteral("-1E+200"));
    Click("btnrun");
    EXPECT_EQ(results->item(1)->text(), QStringLiteral("数值总和：0"));
}

TEST_F(StatisticsWindowTest, TheEntryRefusesTextBeyondItsLimit) {
    const QString full(kEntryLimit - 1, QLatin1Char('1'));
    Type(full + QStringLiteral("23"));
    EXPECT_EQ(entry->text(), full + QStringLiteral("2"));

    entry->setText(QString(kEntryLimit - 2, QLatin1Char('1')));
    clipboard.SetText(QStringLiteral("+1+1"));
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);  // would go beyond: refused whole
    EXPECT_EQ(entry->text().size(), kEntryLimit - 2);
    clipboard.SetText(QStringLiteral("+1"));
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entry->text().size(), kEntryLimit);

    // Text composed by an input method is held to the same limit.
    auto compose = [this](const QString& text) {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QCoreApplication::sendEvent(entry, &composed);
    };
    compose(QStringLiteral("1"));
    EXPECT_EQ(entry->text().size(), kEntryLimit);

    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("5"));  // typing over a selection replaces it
    EXPECT_EQ(entry->text(), QStringLiteral("5"));
    compose(QStringLiteral("1"));
    EXPECT_EQ(entry->text(), QStringLiteral("51"));
}

TEST_F(StatisticsWindowTest, CloseButtonUnloadsTheWindow) {
    QTest::mouseClick(window->findChild<controls::CaptionButtons*>(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace quorvane::statistics

#include "statistics/statisticswindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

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

TEST_F(StatisticsWindowTest, TheSecondGroupStandsBeneathTheSevenLines) {
    for (const char* number : {"2", "4", "4", "4", "5", "5", "7", "9"})
        Add(QString::fromLatin1(number));
    Click("btnrun");
    EXPECT_EQ(results->count(), 7);
    auto* more = window->findChild<QListWidget*>(QStringLiteral("List3"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(Texts(more),
              QStringList({QStringLiteral("最小值：2"), QStringLiteral("最大值：9"),
                           QStringLiteral("极差：7"), QStringLiteral("中位数：4.5"),
                           QStringLiteral("下四分位数：4"), QStringLiteral("上四分位数：6"),
                           QStringLiteral("众数：4")}));
    ClickItem(more, 3);  // as a result line: into the entry and onto the clipboard
    EXPECT_EQ(clipboard.Text(), QStringLiteral("中位数：4.5"));
}

// The other two tabs, reached by clicking their captions as a user does.
class StatisticsTabsTest : public StatisticsWindowTest {
  protected:
    void Open(const char* caption) {
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabstatistics"));
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == QString::fromUtf8(caption))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        }
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QString::fromUtf8(caption));
    }
    template <typename T>
    T* Find(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Types into the pairs table's current cell and presses Enter, as a user enters data.
    // The first key opens the cell's editor when none is open yet; the rest go to the editor.
    void TypeCell(QTreeWidget* table, const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, QString(c));
        }
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, table);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static QStringList Rows(const QTreeWidget* table) {
        QStringList rows;
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            rows.append(table->topLevelItem(i)->text(0) + QLatin1Char(' ') +
                        table->topLevelItem(i)->text(1));
        return rows;
    }
};

// A closed list's choices are hidden to a screen reader; opened, they are on screen, and closed
// again, hidden again, on the page shown as on the pages behind it.
TEST_F(StatisticsTabsTest, AComboBoxListShowsItsChoicesOnlyWhileOpen) {
    Open("双变量");
    auto* model = Find<QComboBox>("cbomodel");
    ASSERT_NE(QAccessible::queryAccessibleInterface(model->view()), nullptr);
    const auto shownChoices = [&] { return testing::ShownAccessibleChildren(model->view()); };
    EXPECT_EQ(shownChoices(), 0);
    model->showPopup();
    ASSERT_TRUE(model->view()->isVisible());
    EXPECT_GT(model->view()->height(), 0);
    EXPECT_GT(shownChoices(), 0);
    model->hidePopup();
    EXPECT_EQ(shownChoices(), 0);
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
}

TEST_F(StatisticsTabsTest, ThreeTabsAndTheOneVariableTabFirst) {
    auto* tabs = Find<QTabWidget>("tabstatistics");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("单变量"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("双变量"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("概率分布"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    for (const char* caption : {"双变量", "概率分布"}) {
        Open(caption);
        EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{})
            << caption;
        // Esc closes the window from the tab as from the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << caption;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
}

TEST_F(StatisticsTabsTest, PairsTypedWithEnterFittedAndPredicted) {
    Open("双变量");
    auto* table = Find<QTreeWidget>("tblpairs");
    table->setFocus();
    for (const char* cell : {"1", "2", "2", "4", "3", "6.5"})
        TypeCell(table, QString::fromLatin1(cell));
    EXPECT_EQ(Rows(table), QStringList({QStringLiteral("1 2"), QStringLiteral("2 4"),
                                        QStringLiteral("3 6.5"), QStringLiteral(" ")}));
    Click("btnfit");
    auto* fit = Find<QListWidget>("lstfit");
    EXPECT_EQ(Texts(fit).mid(0, 4),
              QStringList({QStringLiteral("a = -0.333333333333333"), QStringLiteral("b = 2.25"),
                           QStringLiteral("r = 0.997948715788673"), QStringLiteral("n = 3")}));
    auto* x = Find<QLineEdit>("txtpredictx");
    QTest::keyClicks(x, QStringLiteral("2*2"));
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(Find<QLabel>("labyhat")->text(), QStringLiteral("ŷ = 8.66666666666667"));
    auto* y = Find<QLineEdit>("txtpredicty");
    QTest::keyClicks(y, QStringLiteral("8"));
    Click("btnxhat");
    // The combining hat is not drawn by the window's fonts: the screen shows "x^", a screen
    // reader gets "x̂" under a name it can say.
    auto* xHat = Find<QLabel>("labxhat");
    EXPECT_EQ(xHat->text(), QStringLiteral("x^ = 3.7037037037037"));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(xHat);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("x 的预测值"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("x̂ = 3.7037037037037"));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(Find<QLabel>("labyhat"))->text(QAccessible::Name),
        QStringLiteral("y 的预测值"));
    auto* xHatButton = Find<controls::SkinnedPushButton>("btnxhat");
    EXPECT_EQ(xHatButton->Caption(), QStringLiteral("求 x^"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(xHatButton)->text(QAccessible::Name),
              QStringLiteral("求 x 的预测值"));
    for (const QString& shown : {xHat->text(), xHatButton->Caption()})
        EXPECT_FALSE(shown.contains(QChar(0x0302))) << shown.toStdString();
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});

    // Delete removes the selected row; the quadratic then has too few pairs.
    table->setCurrentItem(table->topLevelItem(1), 0);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(Rows(table),
              QStringList({QStringLiteral("1 2"), QStringLiteral("3 6.5"), QStringLiteral(" ")}));
    auto* model = Find<QComboBox>("cbomodel");
    model->setCurrentIndex(1);
    EXPECT_EQ(model->currentText(), QStringLiteral("二次 y=a+bx+cx²"));
    Click("btnfit");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("二次回归至少需要三组数据")});
    EXPECT_EQ(fit->count(), 0);
}

TEST_F(StatisticsTabsTest, TwoPastedColumnsWithTheSkippedRowsCounted) {
    Open("双变量");
    auto* table = Find<QTreeWidget>("tblpairs");
    // Every digit of a cell is kept; a spreadsheet's grouping is read.
    clipboard.SetText(
        QStringLiteral("x\ty\r\n1\t3\r\n2\t5.00000000000000001\r\n3\t\r\n1,004\t9\r\n"));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(table),
              QStringList({QStringLiteral("1 3"), QStringLiteral("2 5.00000000000000001"),
                           QStringLiteral("1004 9"), QStringLiteral(" ")}));
    EXPECT_EQ(Find<QLabel>("labpairskipped")->text(), QStringLiteral("有 2 行不是数对，未提取"));
    Find<QComboBox>("cbomodel")->setCurrentIndex(2);  // 对数
    Click("btnfit");
    EXPECT_EQ(Texts(Find<QListWidget>("lstfit")).value(3), QStringLiteral("n = 3"));
    // A pair whose x is not positive cannot fit the logarithm; the window says so.
    clipboard.SetText(QStringLiteral("0\t1\n"));
    Click("btnpastepairs");
    Click("btnfit");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("x 必须全部为正数")});
}

TEST_F(StatisticsTabsTest, ADistributionValueAndItsMessages) {
    Open("概率分布");
    auto* distribution = Find<QComboBox>("cbodist");
    auto* function = Find<QComboBox>("cbodistfunction");
    auto* value = Find<QLineEdit>("txtdistx");
    auto* result = Find<QLabel>("labdist");
    function->setCurrentIndex(1);  // P(X ≤ x) of the standard normal
    value->setText(QStringLiteral("-30"));
    Click("btndist");
    EXPECT_EQ(result->text(), QStringLiteral("累积概率 P(X≤x) = 4.90671392714819E-198"));
    function->setCurrentIndex(3);
    EXPECT_TRUE(Find<QLineEdit>("txtdistb")->isVisible());
    value->setText(QStringLiteral("-1.96"));
    Find<QLineEdit>("txtdistb")->setText(QStringLiteral("1.96"));
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(result->text(), QStringLiteral("区间概率 P(a≤X≤b) = 0.950004209703559"));

    distribution->setCurrentIndex(1);  // 二项: the interval is the normal's alone
    EXPECT_EQ(function->currentIndex(), 1);
    EXPECT_FALSE(Find<QLineEdit>("txtdistb")->isVisible());
    auto* n = Find<QLineEdit>("txtparam1");
    auto* p = Find<QLineEdit>("txtparam2");
    n->setText(QStringLiteral("10"));
    p->setText(QStringLiteral("0.5"));
    function->setCurrentIndex(0);
    value->setText(QStringLiteral("5"));
    Click("btndist");
    EXPECT_EQ(result->text(), QStringLiteral("概率密度／概率 = 0.24609375"));
    n->setText(QStringLiteral("2.5"));
    Click("btndist");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("n 必须是正整数")});
    n->setText(QStringLiteral("10"));
    p->setText(QStringLiteral("1.5"));
    Click("btndist");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("p 必须在 0 和 1 之间")});

    distribution->setCurrentIndex(2);  // 泊松: one parameter
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(Find<QLabel>("labdist")->text(), QString());
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
}

TEST_F(StatisticsWindowTest, CloseButtonUnloadsTheWindow) {
    QTest::mouseClick(window->findChild<controls::CaptionButtons*>(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace quorvane::statistics

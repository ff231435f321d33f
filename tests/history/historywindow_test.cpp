// The calculator writing its evaluations into the real store and recalling them with Up and
// Down; the "杂项功能" window over the same store, driven by keys and clicks with the scripted
// dialogs; and the toolbar key that opens it.
#include "history/historywindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/toolwindows.h"
#include "calculator/calculatorwindow.h"
#include "calculator/session.h"
#include "calculator/toolkeys.h"
#include "controls/expressionentry.h"
#include "history/historystore.h"
#include "platform/tools.h"
#include "tests/support/accessibility.h"
#include "tests/support/qtwarnings.h"
#include "tests/support/windowfixture.h"

namespace quorvane::history {
namespace {

using calculator::Base;
using calculator::Mode;

class HistoryWindows : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        calculator =
            std::make_unique<calculator::CalculatorWindow>(calculator::CalculatorWindowContext{
                scripted.services, session.evaluator(), session.registers(), angleUnit, messages,
                nullptr, &store});
        Show(calculator);
    }

    HistoryWindow* OpenWindow() {
        window = std::make_unique<HistoryWindow>(
            scripted.services, store,
            CalculatorEntry{[this](const QString& t) { calculator->PutIntoEntry(t); },
                            [this](const QString& t) { calculator->InsertIntoEntry(t); }});
        Show(window);
        list = window->findChild<QTableView*>(QStringLiteral("historyList"));
        search = window->findChild<QLineEdit*>(QStringLiteral("historySearch"));
        constants = window->findChild<QTableWidget*>(QStringLiteral("constantList"));
        EXPECT_TRUE(list && search && constants);
        return window.get();
    }

    // Typed into the calculator's entry, then Enter.
    void Evaluate(const QString& expression) {
        calculator->entry()->clear();
        QTest::keyClicks(calculator->entry(), expression);
        QTest::keyClick(calculator->entry(), Qt::Key_Return);
    }
    void Key(Qt::Key key) { QTest::keyClick(calculator->entry(), key); }
    QString EntryText() const { return calculator->entry()->text(); }

    std::vector<std::pair<QString, QString>> Stored() {
        std::vector<std::pair<QString, QString>> stored;
        for (const Entry& entry : store.Entries())
            stored.emplace_back(entry.expression, entry.result);
        return stored;
    }
    QStringList Listed(int column = 0) const {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, column).data().toString();
        return texts;
    }
    QPoint RowCentre(int row) const {
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, RowCentre(row));
    }
    // The press and release that come before the double click, then the double click.
    static void DoubleClick(QWidget* viewport, QPoint at) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }
    QByteArray ReadFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    HistoryStore store{folder.path(), messages};
    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session{messages, angleUnit};
    std::unique_ptr<calculator::CalculatorWindow> calculator;
    std::unique_ptr<HistoryWindow> window;
    QTableView* list = nullptr;
    QLineEdit* search = nullptr;
    QTableWidget* constants = nullptr;
};

using Pair = std::pair<QString, QString>;

TEST_F(HistoryWindows, EachShownEvaluationIsAppendedInTheBaseShown) {
    Evaluate(QStringLiteral("1+2"));
    Key(Qt::Key_Return);  // "=" on "3": an evaluation shown too
    Evaluate(QString());  // nothing evaluated: the calculator's own message, no entry
    TakeMessages();
    calculator->tools()->click(QStringLiteral("btncommon"));
    QTest::keyClicks(calculator->entry(), QStringLiteral("5+3="));
    QTest::keyClicks(calculator->entry(), QStringLiteral("="));  // the last operation again
    calculator->tools()->click(QStringLiteral("btn16"));
    QTest::keyClicks(calculator->entry(), QStringLiteral("FF+1="));
    calculator->tools()->click(QStringLiteral("btn2"));
    QTest::keyClicks(calculator->entry(), QStringLiteral("11*10="));
    // A chain: the operator key that completes 2+3 is an evaluation shown, as "=" is.
    calculator->tools()->click(QStringLiteral("btn10"));
    QTest::keyClicks(calculator->entry(), QStringLiteral("2+3+4="));

    const std::vector<Pair> expected = {
        {"5+4", "9"},  {"2+3", "5"}, {"011*010", "0110"}, {"FF+1", "100"},
        {"8+3", "11"}, {"5+3", "8"}, {"3", "3"},          {"1+2", "3"},
    };
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(TakeMessages(), QStringList());
}

// The exact form shown beside a result is kept with it and listed before the decimal; the
// entry put back into the calculator is still the decimal.
TEST_F(HistoryWindows, TheExactFormShownIsKeptAndListedBesideTheResult) {
    calculator::CalculatorWindowContext context{scripted.services,
                                                session.evaluator(),
                                                session.registers(),
                                                angleUnit,
                                                messages,
                                                nullptr,
                                                &store};
    context.exactForm = [](std::u16string_view expression, AngleUnit, double,
                           std::u16string_view) -> std::optional<std::u16string> {
        if (expression == u"8x1/2") return u"2√2";
        return std::nullopt;
    };
    calculator = std::make_unique<calculator::CalculatorWindow>(std::move(context));
    Show(calculator);
    Evaluate(QStringLiteral("8x1/2"));
    Evaluate(QStringLiteral("1+2"));
    const std::vector<Entry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].exact, QString());
    EXPECT_EQ(entries[1].exact, QStringLiteral("2√2"));
    EXPECT_EQ(entries[1].result, QStringLiteral("2.82842712474619"));

    OpenWindow();
    EXPECT_EQ(Listed(1),
              (QStringList{QStringLiteral("3"), QStringLiteral("2√2 ≈ 2.82842712474619")}));
    DoubleClick(list->viewport(), RowCentre(1));
    EXPECT_EQ(EntryText(), QStringLiteral("2.82842712474619"));
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(HistoryWindows, UpAndDownRecallEarlierExpressionsLikeAShell) {
    store.Append(QStringLiteral("2^10"), QStringLiteral("1024"), Mode::Expression, Base::Decimal);
    store.Append(QStringLiteral("5+3"), QStringLiteral("8"), Mode::Normal, Base::Decimal);
    Evaluate(QStringLiteral("1+1"));
    Evaluate(QStringLiteral("2*3"));
    calculator->entry()->clear();
    QTest::keyClicks(calculator->entry(), QStringLiteral("7"));

    const struct {
        Qt::Key key;
        const char* entry;
    } steps[] = {
        {Qt::Key_Up, "2*3"},   {Qt::Key_Up, "1+1"},
        {Qt::Key_Up, "2^10"},  {Qt::Key_Up, "2^10"},  // the oldest stays
        {Qt::Key_Down, "1+1"}, {Qt::Key_Down, "2*3"},
        {Qt::Key_Down, "7"},  // back to the text typed
        {Qt::Key_Down, "7"},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(EntryText(), QString::fromUtf8(step.entry));
    }
    // A recalled expression edited and evaluated is the newest; recall starts over.
    Key(Qt::Key_Up);
    QTest::keyClicks(calculator->entry(), QStringLiteral("+1"));
    Key(Qt::Key_Return);
    EXPECT_EQ(EntryText(), QStringLiteral("7"));
    calculator->entry()->clear();
    Key(Qt::Key_Up);
    EXPECT_EQ(EntryText(), QStringLiteral("2*3+1"));
    // Normal mode's entry holds numbers only: no recall there.
    calculator->tools()->click(QStringLiteral("btncommon"));
    Key(Qt::Key_Up);
    EXPECT_EQ(EntryText(), QStringLiteral("0,"));
}

TEST_F(HistoryWindows, SearchClickAndDoubleClickPutIntoTheCalculator) {
    for (const char* expression : {"1+1", "10/4", "2*3", "10/8"})
        Evaluate(QString::fromLatin1(expression));
    OpenWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("杂项功能"));
    EXPECT_EQ(Listed(), QStringList({"10/8", "2*3", "10/4", "1+1"}));
    EXPECT_EQ(Listed(1), QStringList({"1.25", "6", "2.5", "2"}));
    QTest::keyClicks(search, QStringLiteral("10/"));
    EXPECT_EQ(Listed(), QStringList({"10/8", "10/4"}));
    QTest::keyClicks(search, QStringLiteral("'%"));
    EXPECT_TRUE(Listed().isEmpty());
    search->clear();

    ClickRow(1);
    EXPECT_EQ(EntryText(), QStringLiteral("2*3"));
    DoubleClick(list->viewport(), RowCentre(2));
    EXPECT_EQ(EntryText(), QStringLiteral("2.5"));
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(EntryText(), QStringLiteral("1.25"));
    // Undone as a key-down is.
    calculator->tools()->click(QString::fromLatin1(calculator::tool::kUndo));
    EXPECT_EQ(EntryText(), QStringLiteral("2.5"));
}

TEST_F(HistoryWindows, ALongHistoryIsReadAsTheListScrollsAndExportedWhole) {
    constexpr int kCount = 2500;
    for (int i = 0; i < kCount; ++i)
        store.Append(QString::number(i), QString::number(i), Mode::Expression, Base::Decimal);
    OpenWindow();
    EXPECT_LT(list->model()->rowCount(), kCount);
    list->setFocus();
    for (int i = 0; i < 10 && list->model()->rowCount() < kCount; ++i) {
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(list->model()->rowCount(), kCount);
    EXPECT_EQ(Listed().back(), QStringLiteral("0"));
    EXPECT_EQ(Listed().front(), QString::number(kCount - 1));

    search->setText(QStringLiteral("1"));
    QTemporaryDir out;
    dialogs.QueueSaveFile(out.filePath(QStringLiteral("all.csv")));
    ClickButton(window.get(), "btnexport");
    const std::vector<Entry> all = store.Entries();
    const auto withOne = std::count_if(all.begin(), all.end(), [](const Entry& e) {
        return e.expression.contains(QLatin1Char('1'));
    });
    EXPECT_EQ(ReadFile(out.filePath(QStringLiteral("all.csv"))).count("\r\n"), withOne + 1);
    EXPECT_LT(list->model()->rowCount(), withOne);  // the list itself read one page
}

TEST_F(HistoryWindows, ComingBackTheWindowShowsWhatAnotherCopyAppended) {
    for (const char* expression : {"1", "2", "3"})
        Evaluate(QString::fromLatin1(expression));
    OpenWindow();
    ClickRow(1);
    auto comeBack = [this] {
        QApplication::setActiveWindow(calculator.get());
        QApplication::setActiveWindow(window.get());
    };
    comeBack();  // nothing new: the list keeps its selection
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(Listed(), QStringList({"3", "2", "1"}));

    HistoryStore otherCopy(folder.path(), messages);
    otherCopy.Append(QStringLiteral("4"), QStringLiteral("4"), Mode::Expression, Base::Decimal);
    comeBack();
    EXPECT_EQ(Listed(), QStringList({"4", "3", "2", "1"}));
}

TEST_F(HistoryWindows, DeleteRemovesTheSelectedEntriesAndClearAsksFirst) {
    for (const char* expression : {"1", "2", "3", "4"})
        Evaluate(QString::fromLatin1(expression));
    OpenWindow();
    auto* remove = window->findChild<controls::SkinnedPushButton*>(QStringLiteral("btndelete"));
    EXPECT_FALSE(remove->isEnabled());
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    EXPECT_TRUE(remove->isEnabled());
    ClickButton(window.get(), "btndelete");
    EXPECT_EQ(Listed(), QStringList({"3", "1"}));
    ClickRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Listed(), QStringList({"3"}));

    dialogs.QueueAnswer(false);
    ClickButton(window.get(), "btnclear");
    EXPECT_EQ(Listed(), QStringList({"3"}));
    dialogs.QueueAnswer(true);
    ClickButton(window.get(), "btnclear");
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(store.Entries().empty());
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("确实要清空全部历史记录吗？"));
    EXPECT_EQ(dialogs.shown()[0].window, window.get());
}

TEST_F(HistoryWindows, ExportWritesUtf8CsvAndKeepsTheOldFileOnFailure) {
    Evaluate(QStringLiteral("1/0"));  // a failed evaluation is shown too: "NULL"
    TakeMessages();
    Evaluate(QStringLiteral("10/4"));
    OpenWindow();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("历史.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    dialogs.QueueSaveFile(path);
    ClickButton(window.get(), "btnexport");
    const QStringList times = Listed(2);
    EXPECT_EQ(ReadFile(path),
              "\xEF\xBB\xBF" + QStringLiteral("表达式,结果,时间\r\n10/4,2.5,%1\r\n1/0,NULL,%2\r\n")
                                   .arg(times[0], times[1])
                                   .toUtf8());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("历史.csv")});

    dialogs.QueueSaveFile(out.filePath(QStringLiteral("missing/历史.csv")));
    ClickButton(window.get(), "btnexport");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("保存失败！")});
    // A device is written in place, its write errors seen, and never renamed over.
    dialogs.QueueSaveFile(QStringLiteral("/dev/full"));
    ClickButton(window.get(), "btnexport");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("保存失败！")});
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
    dialogs.QueueSaveFile(std::nullopt);  // cancelled: nothing written
    ClickButton(window.get(), "btnexport");
    EXPECT_TRUE(ReadFile(path).startsWith("\xEF\xBB\xBF" + QStringLiteral("表达式").toUtf8()));
}

TEST_F(HistoryWindows, ConstantsAreSearchedAndInsertedAtTheCursor) {
    OpenWindow();
    window->findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(1);
    auto* find = window->findChild<QLineEdit*>(QStringLiteral("constantSearch"));
    find->insert(QStringLiteral("普朗克"));  // as an input method commits it
    QStringList shown;
    int planck = -1;
    for (int row = 0; row < constants->rowCount(); ++row) {
        if (constants->isRowHidden(row)) continue;
        shown << constants->item(row, 0)->text();
        if (constants->item(row, 1)->text() == QLatin1String("h")) planck = row;
    }
    EXPECT_EQ(shown, QStringList({"普朗克常数", "约化普朗克常数"}));
    ASSERT_GE(planck, 0);

    calculator->entry()->setText(QStringLiteral("2*"));
    calculator->entry()->insertAtCursor(QString());
    const QRect cell = constants->visualItemRect(constants->item(planck, 2));
    DoubleClick(constants->viewport(), cell.center());
    EXPECT_EQ(EntryText(), QStringLiteral("2*6.62607015E-34"));
    find->clear();
    QTest::keyClicks(find, QStringLiteral("c"));  // symbols too: the speed of light
    constants->setCurrentCell(7, 0);
    QTest::keyClick(constants, Qt::Key_Enter);
    EXPECT_EQ(EntryText(), QStringLiteral("2*6.62607015E-34299792458"));
}

TEST_F(HistoryWindows, EscClosesAndEveryControlIsNamed) {
    OpenWindow();
    EXPECT_TRUE(testing::AccessibilityProblems(window.get()).empty());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Both tables as a screen reader walks them: the cells read as the table shows them, only the
// shown tab's cells report themselves shown, and numbers past the end (a reader holding the
// count from before a search or a deletion) are no child. Qt says nothing on the way.
TEST_F(HistoryWindows, TheTablesReadAsShownOnlyOnTheirTabAndNeverWarn) {
    testing::QtWarnings warnings;
    for (const char* expression : {"1+1", "2*3", "7"})
        Evaluate(QString::fromLatin1(expression));
    OpenWindow();
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("pages"));
    ASSERT_NE(pages, nullptr);
    auto cellsShown = [](QAbstractItemView* view) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        int shown = 0;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* child = table->child(i);
            if (child != nullptr && child->role() == QAccessible::Cell && !child->state().invisible)
                ++shown;
        }
        return shown;
    };
    for (int page : {0, 1, 0}) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{}) << page;
        EXPECT_EQ(cellsShown(list) > 0, page == 0);
        EXPECT_EQ(cellsShown(constants) > 0, page == 1);
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), Listed()[0]);
    EXPECT_EQ(table->tableInterface()->cellAt(2, 1)->text(QAccessible::Name), Listed(1)[2]);
    const int before = table->childCount();
    QTest::keyClicks(search, QStringLiteral("2*"));
    ASSERT_EQ(Listed(), QStringList{QStringLiteral("2*3")});
    for (int i = table->childCount(); i < before + 4; ++i)
        EXPECT_EQ(table->child(i), nullptr) << i;
    EXPECT_EQ(table->child(-1), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
              QStringLiteral("2*3"));
    search->clear();
    ClickRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(table->tableInterface()->rowCount(), 2);
    EXPECT_EQ(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), Listed()[1]);
    // The current cell of the focused table is the one focused.
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), Listed()[1]);
    EXPECT_EQ(warnings.Take(), QStringList{});
}

TEST_F(HistoryWindows, OthersKeyOpensTheOneWindow) {
    plotter::PlotterState plotter;
    app::ToolWindows tools({scripted.services,
                            session.evaluator(),
                            messages,
                            session.AngleQuestion(),
                            [] {},
                            plotter,
                            nullptr,
                            &store,
                            {[this](const QString& t) { calculator->PutIntoEntry(t); },
                             [this](const QString& t) { calculator->InsertIntoEntry(t); }}});
    tools.Open(QString::fromLatin1(calculator::tool::kOthers));
    auto find = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmothers") && top->isVisible()) return top;
        return static_cast<QWidget*>(nullptr);
    };
    QWidget* opened = find();
    ASSERT_NE(opened, nullptr);
    tools.Open(QString::fromLatin1(calculator::tool::kOthers));
    EXPECT_EQ(find(), opened);
}

}  // namespace
}  // namespace quorvane::history

#include "solver/solverwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "controls/expressionentry.h"
#include "controls/skinnedpushbutton.h"
#include "tests/support/accessibility.h"
#include "tests/support/windowfixture.h"

namespace quorvane::solver {
namespace {

struct Drawn {
    std::u16string expression;
    double lower, upper;
    std::vector<double> marks;
};

class SolverWindowTest : public testing::ScriptedWindowTest {
  protected:
    void Open(VisibleRange range = nullptr, bool plotter = false) {
        ShowInPlotter show = nullptr;
        if (plotter) {
            show = [this](const std::u16string& expression, double lower, double upper,
                          const std::vector<double>& marks) {
                drawn.push_back({expression, lower, upper, marks});
            };
        }
        window = std::make_unique<SolverWindow>(SolverContext{
            scripted.services, [this] { return calculatorUnit; }, std::move(range), show});
        Show(window);
    }
    void SetUp() override { Open(); }

    template <typename T>
    T* Find(const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    controls::ExpressionEntry* Equation() { return Find<controls::ExpressionEntry>("txtequation"); }
    QLineEdit* Field(const QString& name) { return Find<QLineEdit>(name); }
    QListWidget* List(const QString& name) { return Find<QListWidget>(name); }
    static QStringList Texts(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    void TypeEquation(const QString& equation, const QString& lower = "-10",
                      const QString& upper = "10") {
        Equation()->setText(equation);
        Field("txtlower")->setText(lower);
        Field("txtupper")->setText(upper);
    }
    void FillCells(const std::vector<QStringList>& rows) {
        Find<QSpinBox>("spnunknowns")->setValue(static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                const int column = c + 1 == rows[r].size() ? kMaxUnknowns + 1 : c + 1;
                Field(QStringLiteral("txtcell_%1_%2").arg(r + 1).arg(column))->setText(rows[r][c]);
            }
        }
    }

    AngleUnit calculatorUnit = AngleUnit::Radians;
    std::unique_ptr<SolverWindow> window;
    std::vector<Drawn> drawn;
};

TEST_F(SolverWindowTest, OpensOnTheEquationPageWithTheDefaultIntervalAndEveryControlNamed) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("解方程"));
    QTabWidget* pages = window->pages();
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("一元方程"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("多项式方程"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("线性方程组"));
    EXPECT_EQ(Field("txtlower")->text(), QStringLiteral("-10"));
    EXPECT_EQ(Field("txtupper")->text(), QStringLiteral("10"));
    EXPECT_FALSE(Find<controls::SkinnedPushButton>("btnshowplot")->isEnabled());
    for (int page = 0; page < 3; ++page) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{}) << page;
    }
}

TEST_F(SolverWindowTest, EnterSolvesTheEquationAndAClickCopiesARootsValue) {
    QTest::keyClicks(Equation(), QStringLiteral("A^2=2"));
    QTest::keyClick(Equation(), Qt::Key_Return);
    QListWidget* roots = List("lstroots");
    // The engine reads A to 15 digits: √2 lies almost halfway between two such numbers.
    EXPECT_EQ(Texts(roots),
              QStringList({QStringLiteral("x1 = -1.41421356237309    f = -9.99E-15"),
                           QStringLiteral("x2 = 1.41421356237309    f = -9.99E-15")}));
    QTest::mouseClick(roots->viewport(), Qt::LeftButton, {},
                      roots->visualItemRect(roots->item(1)).center());
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1.41421356237309"));
    clipboard.SetText({});
    QTest::keyClick(roots, Qt::Key_Up);
    QTest::keyClick(roots, Qt::Key_Return);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("-1.41421356237309"));
    EXPECT_EQ(roots->count(), 2);
    // Enter in a bound solves too.
    Field("txtupper")->setText(QStringLiteral("0"));
    QTest::keyClick(Field("txtupper"), Qt::Key_Return);
    EXPECT_EQ(roots->count(), 1);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(SolverWindowTest, BadInputSaysWhyAndLeavesTheWindowUsable) {
    const struct {
        const char* equation;
        const char* lower;
        const char* upper;
        const char* message;
    } cases[] = {
        {"A=1=2", "-10", "10", "方程的格式不正确：只能有一个“=”，两边都不能为空！"},
        {"A", "x", "10", "输入的不是有效的数值或表达式！"},
        {"A", "5", "1", "区间的下限必须小于上限！"},
        {"A", "1", "1", "区间的下限必须小于上限！"},
        {"A^2+1", "-10", "10", "区间内没有找到实根"},
        {"ln(A)", "-5", "-1", "表达式在区间内无法计算！"},
    };
    for (const auto& c : cases) {
        TypeEquation(QString::fromUtf8(c.equation), QString::fromLatin1(c.lower),
                     QString::fromLatin1(c.upper));
        ClickButton(window.get(), "btnsolveequation");
        EXPECT_EQ(TakeMessages(), QStringList{QString::fromUtf8(c.message)}) << c.equation;
        EXPECT_EQ(List("lstroots")->count(), 0);
    }
    // The message stands over the solver.
    TypeEquation(QStringLiteral("A^2+1"));
    ClickButton(window.get(), "btnsolveequation");
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].window, window.get());

    TypeEquation(QStringLiteral("(A-1)^2"));
    ClickButton(window.get(), "btnsolveequation");
    EXPECT_EQ(Texts(List("lstroots")), QStringList{QStringLiteral("x1 = 1    f = 0（重根）")});
}

TEST_F(SolverWindowTest, StretchesOfZerosLongTextsAndDenseRootsSaySo) {
    const struct {
        const char* equation;
        const char* lower;
        const char* upper;
        QStringList lines;
        QStringList messages;
    } cases[] = {
        {"A-A", "-10", "10", {QStringLiteral("任意 A 都是解")}, {}},
        {"(A-0.3+abs(A-0.3))/2", "-10", "10", {QStringLiteral("在 [-10, 0.3] 上恒为 0")}, {}},
        {"(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)-1",
         "-10",
         "10",
         {},
         {QStringLiteral("表达式代入后过长，无法计算")}},
        {"sin(1/A)",
         "0.000001",
         "0.00001",
         {},
         {QStringLiteral("根过于密集，可能有遗漏，请缩小区间")}},
    };
    for (const auto& c : cases) {
        TypeEquation(QString::fromUtf8(c.equation), QString::fromLatin1(c.lower),
                     QString::fromLatin1(c.upper));
        ClickButton(window.get(), "btnsolveequation");
        EXPECT_EQ(TakeMessages(), c.messages) << c.equation;
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(Texts(List("lstroots")), c.lines) << c.equation;
        } else if (c.messages.front().startsWith(QStringLiteral("根"))) {
            EXPECT_GT(List("lstroots")->count(), 0);
        }
    }
}

TEST_F(SolverWindowTest, EscStopsARunningSolveAndOtherwiseCloses) {
    TypeEquation(QStringLiteral("sin(A)"), QStringLiteral("-100"), QStringLiteral("100"));
    // The run looks at events as it starts: an Esc waiting then stops it.
    QCoreApplication::postEvent(Equation(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    ClickButton(window.get(), "btnsolveequation");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("计算已停止")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->running());
    QTest::keyClick(Equation(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SolverWindowTest, PolynomialPageListsComplexAndMultipleRoots) {
    window->pages()->setCurrentIndex(1);
    auto* degree = Find<QSpinBox>("spndegree");
    EXPECT_EQ(degree->maximum(), 10);
    degree->setValue(3);
    EXPECT_TRUE(Field("txtcoef3")->isVisible());
    EXPECT_FALSE(Field("txtcoef4")->isVisible());
    Field("txtcoef3")->setText(QStringLiteral("1"));
    Field("txtcoef0")->setText(QStringLiteral("-1"));  // the empty ones are zeros
    QTest::keyClick(Field("txtcoef0"), Qt::Key_Return);
    EXPECT_EQ(
        Texts(List("lstpolyroots")),
        QStringList({QStringLiteral("x1 = 1"), QStringLiteral("x2 = -0.5 + 0.866025403784439i"),
                     QStringLiteral("x3 = -0.5 - 0.866025403784439i")}));

    degree->setValue(2);
    Field("txtcoef2")->setText(QStringLiteral("2^0"));
    Field("txtcoef1")->setText(QStringLiteral("-2"));
    Field("txtcoef0")->setText(QStringLiteral("1"));
    ClickButton(window.get(), "btnsolvepoly");
    EXPECT_EQ(Texts(List("lstpolyroots")), QStringList{QStringLiteral("x1 = 1（2重根）")});

    Field("txtcoef2")->setText(QStringLiteral("0"));
    ClickButton(window.get(), "btnsolvepoly");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("首项系数不能为零！")});
    Field("txtcoef2")->setText(QStringLiteral("1+"));
    ClickButton(window.get(), "btnsolvepoly");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("输入的不是有效的数值或表达式！")});
}

TEST_F(SolverWindowTest, CoefficientsStandHighestDegreeFirstLeftToRightAndTabInThatOrder) {
    window->pages()->setCurrentIndex(1);
    auto* degree = Find<QSpinBox>("spndegree");
    for (int shown : {3, 2, 10, 1, 4}) {
        degree->setValue(shown);
        QCoreApplication::processEvents();
        // Reading order: row by row, left to right.
        auto before = [this](int higher, int lower) {
            const QPoint a = Field(QStringLiteral("txtcoef%1").arg(higher))->pos();
            const QPoint b = Field(QStringLiteral("txtcoef%1").arg(lower))->pos();
            return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        };
        for (int power = shown; power > 0; --power) {
            EXPECT_TRUE(before(power, power - 1)) << "degree " << shown << ", A^" << power;
        }
        // The leading coefficient opens the first row: no field left of it or above it.
        const QPoint leading = Field(QStringLiteral("txtcoef%1").arg(shown))->pos();
        for (int power = 0; power < shown; ++power) {
            const QPoint other = Field(QStringLiteral("txtcoef%1").arg(power))->pos();
            EXPECT_GE(other.x(), leading.x()) << "degree " << shown << ", A^" << power;
            EXPECT_GE(other.y(), leading.y()) << "degree " << shown << ", A^" << power;
        }
        Field(QStringLiteral("txtcoef%1").arg(shown))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Field(QStringLiteral("txtcoef%1").arg(shown - 1)))
            << "degree " << shown;
    }
}

TEST_F(SolverWindowTest, ShowsItsAngleUnitFromTheCalculatorsUntilOneIsChosenHere) {
    auto* unit = Find<QComboBox>("cboangle");
    EXPECT_EQ(unit->accessibleName(), QStringLiteral("角度单位"));
    EXPECT_EQ(unit->currentText(), QStringLiteral("弧度"));
    // Opened again after the calculator switched to degrees: the solver says so and uses it.
    calculatorUnit = AngleUnit::Degrees;
    window->hide();
    Show(window);
    EXPECT_EQ(unit->currentText(), QStringLiteral("度"));
    EXPECT_EQ(window->angleUnit(), AngleUnit::Degrees);
    TypeEquation(QStringLiteral("sin(A)=0.5"), QStringLiteral("0"), QStringLiteral("360"));
    QTest::keyClick(Equation(), Qt::Key_Return);
    EXPECT_EQ(List("lstroots")->count(), 2);
    // Chosen here (弧度, by keys): the solver's own, and the calculator's unit stays.
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
    EXPECT_EQ(unit->currentText(), QStringLiteral("弧度"));
    ClickButton(window.get(), "btnsolveequation");
    EXPECT_GT(List("lstroots")->count(), 100);
    EXPECT_EQ(calculatorUnit, AngleUnit::Degrees);
    calculatorUnit = AngleUnit::Gradians;
    window->hide();
    Show(window);
    EXPECT_EQ(unit->currentText(), QStringLiteral("弧度"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(SolverWindowTest, LinearPageSolvesInFractionsAndTellsSingularSystemsApart) {
    window->pages()->setCurrentIndex(2);
    FillCells({{"3", "0", "1"}, {"0", "4", "5"}});
    QTest::keyClick(Field("txtcell_2_11"), Qt::Key_Return);
    QListWidget* solution = List("lstsolution");
    EXPECT_EQ(Texts(solution), QStringList({QStringLiteral("x1 = 1/3 ≈ 0.333333333333333"),
                                            QStringLiteral("x2 = 1.25")}));
    QTest::mouseClick(solution->viewport(), Qt::LeftButton, {},
                      solution->visualItemRect(solution->item(0)).center());
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1/3"));

    FillCells({{"1", "2", "3"}, {"2", "4", "7"}});
    ClickButton(window.get(), "btnsolvelinear");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("方程组无解")});
    FillCells({{"1", "2", "3"}, {"2", "4", "6"}});
    ClickButton(window.get(), "btnsolvelinear");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("方程组有无穷多组解")});

    FillCells({{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}});
    EXPECT_TRUE(Field("txtcell_3_3")->isVisible());
    EXPECT_FALSE(Field("txtcell_4_1")->isVisible());
    ClickButton(window.get(), "btnsolvelinear");
    EXPECT_EQ(Texts(solution), QStringList({QStringLiteral("x1 = 2"), QStringLiteral("x2 = 3"),
                                            QStringLiteral("x3 = -1")}));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(SolverWindowTest, TheIntervalFollowsThePlotterUntilTheUserTypesOne) {
    std::optional<std::pair<double, double>> range = std::pair{-3.5, 7.25};
    Open([&] { return range; }, true);
    EXPECT_EQ(Field("txtlower")->text(), QStringLiteral("-3.5"));
    EXPECT_EQ(Field("txtupper")->text(), QStringLiteral("7.25"));
    window->hide();
    range = std::pair{0.0, 1.0};
    window->show();
    EXPECT_EQ(Field("txtupper")->text(), QStringLiteral("1"));
    QTest::keyClicks(Field("txtupper"), QStringLiteral("0"));
    window->hide();
    range.reset();
    window->show();
    EXPECT_EQ(Field("txtupper")->text(), QStringLiteral("10"));
}

TEST_F(SolverWindowTest, ShowInPlotterDrawsTheEquationWithItsRoots) {
    Open(nullptr, true);
    auto* show = Find<controls::SkinnedPushButton>("btnshowplot");
    EXPECT_TRUE(show->isEnabled());
    TypeEquation(QStringLiteral("A^3=A"), QStringLiteral("-2"), QStringLiteral("2"));
    ClickButton(window.get(), "btnshowplot");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].expression, u"(A^3)-(A)");
    EXPECT_EQ(drawn[0].lower, -2);
    EXPECT_EQ(drawn[0].upper, 2);
    EXPECT_EQ(drawn[0].marks, (std::vector<double>{-1, 0, 1}));
    EXPECT_EQ(List("lstroots")->count(), 3);

    TypeEquation(QStringLiteral("A="), QStringLiteral("-2"), QStringLiteral("2"));
    ClickButton(window.get(), "btnshowplot");
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(drawn.size(), 1u);
}

}  // namespace
}  // namespace quorvane::solver

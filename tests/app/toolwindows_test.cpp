// Each toolbar key opens its window once and shows the same window again; a closed window is
// made anew; the plotter's About item opens the one About window; closing the About window
// brings the calculator back.
#include "app/toolwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <optional>

#include "app/plotterlink.h"
#include "calculator/session.h"
#include "calculator/toolkeys.h"
#include "controls/expressionentry.h"
#include "plotter/canvas.h"
#include "plotter/plotoverlay.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "tests/support/windowfixture.h"

namespace quorvane::app {
namespace {

class ToolWindowsTest : public testing::ScriptedWindowTest {
  protected:
    ToolWindowsTest() {
        // The converter reads the table shipped next to the programs.
        scripted.services.programDirectory = QCoreApplication::applicationDirPath();
    }

    QWidget* Shown(const char* name) const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
        }
        return nullptr;
    }

    // The selected curve of the plotter's active window.
    const plotter::PlotFunction& PlotterRecord() const {
        auto* frame = qobject_cast<plotter::PlotterFrame*>(Shown("MDIFrmfun"));
        static const plotter::PlotFunction kNone;
        if (frame == nullptr || frame->ActivePlot() == nullptr) return kNone;
        return frame->ActivePlot()->SelectedRecord();
    }

    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session{messages, angleUnit};
    plotter::PlotterState plotter;
    int calculatorShown = 0;
    ToolWindows tools{{scripted.services, session.evaluator(), messages, session.AngleQuestion(),
                       [this] { ++calculatorShown; }, plotter}};
};

TEST_F(ToolWindowsTest, EachKeyOpensItsWindowOnce) {
    const std::pair<const char*, const char*> windows[] = {
        {calculator::tool::kBigNumbers, "frmlarge"}, {calculator::tool::kConverter, "frmcover"},
        {calculator::tool::kPlotter, "MDIFrmfun"},   {calculator::tool::kStatistics, "frmtong"},
        {calculator::tool::kAbout, "frmAbout"},      {calculator::tool::kEquations, "frmfangcheng"},
    };
    for (const auto& [key, name] : windows) {
        tools.Open(QString::fromLatin1(key));
        QWidget* window = Shown(name);
        ASSERT_NE(window, nullptr) << key;
        tools.Open(QString::fromLatin1(key));
        EXPECT_EQ(Shown(name), window) << key;
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ToolWindowsTest, AClosedWindowIsMadeAnew) {
    tools.Open(QString::fromLatin1(calculator::tool::kStatistics));
    QPointer<QWidget> first = Shown("frmtong");
    ASSERT_NE(first, nullptr);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);
    tools.Open(QString::fromLatin1(calculator::tool::kStatistics));
    EXPECT_NE(Shown("frmtong"), nullptr);
}

TEST_F(ToolWindowsTest, ThePlottersAboutItemOpensTheOneAboutWindow) {
    tools.Open(QString::fromLatin1(calculator::tool::kPlotter));
    auto* frame = qobject_cast<plotter::PlotterFrame*>(Shown("MDIFrmfun"));
    ASSERT_NE(frame, nullptr);
    frame->ToolClick(QStringLiteral("miHAbout"));
    QWidget* about = Shown("frmAbout");
    ASSERT_NE(about, nullptr);
    tools.Open(QString::fromLatin1(calculator::tool::kAbout));
    EXPECT_EQ(Shown("frmAbout"), about);
    about->close();
    EXPECT_EQ(calculatorShown, 1);
}

TEST_F(ToolWindowsTest, TheSolverTakesThePlottersRangeAndDrawsItsEquationThere) {
    tools.Open(QString::fromLatin1(calculator::tool::kPlotter));
    auto* frame = qobject_cast<plotter::PlotterFrame*>(Shown("MDIFrmfun"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->ActivePlot(), nullptr);
    tools.Open(QString::fromLatin1(calculator::tool::kEquations));
    QWidget* solver = Shown("frmfangcheng");
    ASSERT_NE(solver, nullptr);
    const plotter::UserWindow window = frame->ActivePlot()->canvas().Window();
    auto* lower = solver->findChild<QLineEdit*>(QStringLiteral("txtlower"));
    auto* upper = solver->findChild<QLineEdit*>(QStringLiteral("txtupper"));
    EXPECT_NEAR(lower->text().toDouble(), window.ScaleLeft, 1e-9);
    EXPECT_NEAR(upper->text().toDouble(), window.ScaleLeft + window.ScaleWidth, 1e-9);

    solver->findChild<controls::ExpressionEntry*>(QStringLiteral("txtequation"))
        ->setText(QStringLiteral("A^2=2"));
    ClickButton(solver, "btnshowplot");
    EXPECT_EQ(PlotterRecord().FunExpr, u"(A^2)-(2)");
    EXPECT_GT(PlotterRecord().PointCount(), 100);
    EXPECT_EQ(solver->findChild<QListWidget*>(QStringLiteral("lstroots"))->count(), 2);
    // The roots are marked in the overlay, not drawn into the picture.
    const plotter::PlotMarks& marks = frame->ActivePlot()->overlay()->Marks();
    ASSERT_EQ(marks.points.size(), 2u);
    EXPECT_NEAR(marks.points[0].at.x, -1.4142135623731, 1e-13);
    EXPECT_EQ(marks.points[1].at.y, 0.0);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Typed pairs, fitted: the statistics window opens the plotter and draws the points and the line
// in one colour, the window's range around the points.
TEST_F(ToolWindowsTest, TheStatisticsWindowDrawsItsPointsAndTheFittedLineInThePlotter) {
    tools.Open(QString::fromLatin1(calculator::tool::kStatistics));
    QWidget* statistics = Shown("frmtong");
    ASSERT_NE(statistics, nullptr);
    auto* tabs = statistics->findChild<QTabWidget*>(QStringLiteral("tabstatistics"));
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == QStringLiteral("双变量"))
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
    auto* table = statistics->findChild<QTreeWidget*>(QStringLiteral("tblpairs"));
    ASSERT_NE(table, nullptr);
    statistics->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(statistics));
    table->setFocus();
    const std::pair<double, double> typed[] = {{1, 2}, {2, 4}, {3, 6.5}, {-4, -7}};
    for (const char* cell : {"1", "2", "2", "4", "3", "6.5", "-4", "-7"}) {
        // The first key opens the cell's editor, the rest go to it; Enter moves on.
        for (const QChar c : QString::fromLatin1(cell))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ClickButton(statistics, "btnfit");
    auto* show = statistics->findChild<QWidget*>(QStringLiteral("btnshowpoints"));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->accessibleName(), QStringLiteral("在函数图像中显示"));
    ClickButton(statistics, "btnshowpoints");

    auto* frame = qobject_cast<plotter::PlotterFrame*>(Shown("MDIFrmfun"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->ActivePlot(), nullptr);
    const plotter::CurveList& curves = frame->ActivePlot()->curves();
    ASSERT_EQ(curves.Count(), 2);
    const plotter::Curve& points = curves.At(0);
    const plotter::Curve& line = curves.At(1);
    EXPECT_EQ(points.kind, plotter::FunctionKind::Points);
    ASSERT_EQ(points.record.PointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points.record.XValues[i], typed[i].first) << i;
        EXPECT_EQ(points.record.YValues[i], typed[i].second) << i;
    }
    EXPECT_EQ(line.kind, plotter::FunctionKind::Cartesian);
    EXPECT_EQ(line.colour, points.colour);
    const std::u16string& fitted = line.definition.FunExpr;
    EXPECT_NE(fitted.find(u"*A"), std::u16string::npos);
    // The least-squares line: Σx = 2, Σy = 5.5, Σxy = 57.5, Σx² = 30, n = 4.
    const double b = (4 * 57.5 - 2 * 5.5) / (4 * 30.0 - 4), a = (5.5 - 2 * b) / 4;
    ASSERT_GT(line.record.PointCount(), 100);
    for (int i = 0; i < line.record.PointCount(); i += 97)
        EXPECT_NEAR(line.record.YValues[i], a + b * line.record.XValues[i], 1e-9) << i;
    const plotter::UserWindow window = frame->ActivePlot()->canvas().Window();
    for (const auto& [x, y] : typed) {
        EXPECT_GT(x, window.ScaleLeft);
        EXPECT_LT(x, window.ScaleLeft + window.ScaleWidth);
        EXPECT_GT(y, -(window.ScaleTop + window.ScaleHeight));  // surface y grows downwards
        EXPECT_LT(y, -window.ScaleTop);
    }
    // The points span the window but for a margin: not lost in a far larger range.
    EXPECT_LT(window.ScaleWidth, 2 * 7.0);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// A holder keeps the link past the statement that made it with a temporary question; sampling
// the plot writes none of the calculator's registers.
TEST_F(ToolWindowsTest, ALinkKeepsItsQuestionAndThePlotLeavesTheCalculatorsOperands) {
    calculator::Arithmetic arithmetic{session.evaluator(), session.registers(), messages};
    std::u16string left = u"5";
    arithmetic.OperatorKey(left, calculator::Base::Decimal, u'+');
    std::u16string entry = u"3";
    ASSERT_TRUE(arithmetic.Equals(entry, calculator::Mode::Normal, calculator::Base::Decimal));
    EXPECT_EQ(entry, u"8,");

    tools.Open(QString::fromLatin1(calculator::tool::kPlotter));
    QWidget* frame = Shown("MDIFrmfun");
    ASSERT_NE(frame, nullptr);
    std::optional<PlotterLink> link;
    link.emplace(
        PlotterLink{session.evaluator(), messages, [] { return AngleUnit::Degrees; }, plotter});
    DrawInPlotter(frame, *link, u"A*2-(-9)", -1, 1, {});
    EXPECT_EQ(PlotterRecord().PointCount(), 1000);
    EXPECT_NEAR(PlotterRecord().YMax, 11.0, 1e-3);

    ASSERT_TRUE(arithmetic.Equals(entry, calculator::Mode::Normal, calculator::Base::Decimal));
    EXPECT_EQ(entry, u"11,");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
}  // namespace quorvane::app

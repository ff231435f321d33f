#include "plotter/plotwindow.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLabel>
#include <QMdiSubWindow>

#include "controls/progressstrip.h"
#include "platform/twips.h"
#include "plotter/canvas.h"
#include "tests/plotter/plotwindow_fixture.h"
#include "tests/support/accessibility.h"

namespace quorvane::testing {
namespace {

using PlotWindowTest = PlotterWindowTest;

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(PlotWindowTest, CartesianReadoutsFollowThePointer) {
    MoveTo(Plot(), 1.5, -2.25);
    EXPECT_EQ(Text("Label1"), QStringLiteral("X=1.5"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("Y=-2.25"));
}

TEST_F(PlotWindowTest, AScreenReaderReadsTheReadoutsUnderTheirNames) {
    MoveTo(Plot(), 1.5, -2.25);
    EXPECT_EQ(AccessibilityProblems(Plot()), std::vector<std::string>());
    QAccessibleInterface* x =
        QAccessible::queryAccessibleInterface(Plot()->findChild<QLabel*>(QStringLiteral("Label1")));
    EXPECT_EQ(x->text(QAccessible::Name), QStringLiteral("指针横坐标"));
    ASSERT_NE(x->textInterface(), nullptr);
    EXPECT_EQ(x->textInterface()->text(0, -1), QStringLiteral("X=1.5"));
    EXPECT_EQ(x->text(QAccessible::Value), QStringLiteral("X=1.5"));
}

TEST_F(PlotWindowTest, PolarReadoutsWithQuadrantRulesInBothUnits) {
    Tool("miZJiZuo");
    degrees = true;
    MoveTo(Plot(), -1, 1);
    EXPECT_EQ(Text("Label1"), QStringLiteral("p=1.4142135623731"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("θ=135°"));
    // On the axis the angle stays as it was.
    MoveTo(Plot(), 2, 0);
    EXPECT_EQ(Text("Label1"), QStringLiteral("p=2"));
    EXPECT_EQ(Text("Label2"), QStringLiteral("θ=135°"));

    degrees = false;
    MoveTo(Plot(), 1, -1);
    EXPECT_EQ(Text("Label2"), QStringLiteral("θ=5.49778714378213"));
}

TEST_F(PlotWindowTest, PointerMovementRepaintsOnlyTheReadouts) {
    Record().FunExpr = std::u16string(1, u'A');
    Record().Resize(2000);
    for (int i = 0; i < 2000; ++i) {
        Record().XValues[i] = -10.0 + (i + 1) * 0.01;
        Record().YValues[i] = std::sin(Record().XValues[i]);
    }
    Tool("miRedraw");
    QApplication::processEvents();
    PaintCounter surface(Surface());
    PaintCounter readout(Plot()->firstReadout());
    for (int i = 0; i < 20; ++i)
        MoveTo(Plot(), -3 + i * 0.3, 1);
    QApplication::processEvents();
    EXPECT_EQ(surface.paints, 0);
    EXPECT_GT(readout.paints, 0);
}

TEST_F(PlotWindowTest, OriginByPointerConsumesTheModeWithTheLeftButtonOnly) {
    const plotter::UserWindow before = Plot()->canvas().Window();
    Tool("miZSetYuan");
    EXPECT_EQ(Surface()->cursor().shape(), Qt::CrossCursor);
    MoveTo(Plot(), 3, 2, Qt::LeftButton | Qt::RightButton);
    MoveTo(Plot(), 3, 2);
    EXPECT_EQ(Plot()->canvas().Window(), before);
    EXPECT_TRUE(state.Modes.SettingOrigin);

    MoveTo(Plot(), 3, 2, Qt::LeftButton);
    const plotter::UserWindow after = Plot()->canvas().Window();
    EXPECT_FALSE(state.Modes.SettingOrigin);
    EXPECT_NEAR(after.ScaleLeft, before.ScaleLeft - 3, 1e-5);
    EXPECT_NEAR(after.ScaleTop, before.ScaleTop + 2, 1e-5);
    EXPECT_EQ(Surface()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlotWindowTest, UnitByPointerOnTheAxisSaysTooSmallAndStaysArmed) {
    Tool("miZXY");  // unequal units
    ASSERT_FALSE(state.EqualUnits);
    const plotter::UserWindow before = Plot()->canvas().Window();
    Tool("miZSetX");
    MoveTo(Plot(), 0, 1, Qt::LeftButton);
    MoveTo(Plot(), 0, 2, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList(2, QStringLiteral("单位长度过小！")));
    EXPECT_TRUE(state.Modes.SettingXUnit);
    EXPECT_EQ(Plot()->canvas().Window(), before);

    MoveTo(Plot(), -2, 1, Qt::LeftButton);
    EXPECT_FALSE(state.Modes.SettingXUnit);
    const plotter::UserWindow after = Plot()->canvas().Window();
    EXPECT_NEAR(after.ScaleWidth, before.ScaleWidth / 2, 1e-4);
    EXPECT_DOUBLE_EQ(after.ScaleHeight, before.ScaleHeight);
    EXPECT_NEAR(after.ScaleLeft / after.ScaleWidth, before.ScaleLeft / before.ScaleWidth, 1e-6);
}

TEST_F(PlotWindowTest, LayoutLeavesTheReadoutBandAndGivesTheStripTheFullWidth) {
    plotter::PlotWindow* plot = Plot();
    plot->parentWidget()->resize(500, 400);
    QApplication::processEvents();
    const QLabel* name = plot->functionLabel();
    EXPECT_EQ(plot->surface()->height(),
              plot->height() - name->height() - platform::TwipsToPixels(720));
    EXPECT_EQ(plot->surface()->width(), plot->width());
    EXPECT_EQ(plot->strip()->width(), plot->width());
    EXPECT_EQ(name->y(), plot->height() - name->height());
    EXPECT_EQ(plot->extremesLabel()->x(), plot->width() / 2);
    EXPECT_EQ(plot->strip()->geometry().bottom() + 1, name->y());
}

TEST(LabelText, ElidedOnlyOutsideNumbers) {
    const QFont font(QStringLiteral("WenQuanYi Micro Hei"), 9);
    const QFontMetrics metrics(font);
    const QString extremes = QStringLiteral("Ymax=12.5 Ymin=8.73E-05");
    EXPECT_EQ(plotter::ElideOutsideNumbers(extremes, metrics, 1000), extremes);
    for (int width = 10; width < metrics.horizontalAdvance(extremes); width += 3) {
        const QString shown = plotter::ElideOutsideNumbers(extremes, metrics, width);
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << width;
        EXPECT_LE(metrics.horizontalAdvance(shown),
                  std::max(width, metrics.horizontalAdvance(QChar(0x2026))));
        const QString kept = shown.chopped(1);
        // What is kept of a number is all of it.
        EXPECT_TRUE(kept.isEmpty() || extremes.startsWith(kept)) << kept.toStdString();
        if (!kept.isEmpty() && kept.size() < extremes.size()) {
            EXPECT_FALSE(kept.back().isDigit() && extremes[kept.size()].isDigit())
                << kept.toStdString();
            EXPECT_FALSE(kept.endsWith(QLatin1Char('.')) || kept.endsWith(QLatin1Char('E')));
        }
    }
}

TEST_F(PlotWindowTest, TheLabelsShareTheStripWithoutOverlapping) {
    Record().FunExpr = u"ln(A^2+1)*sin(A)/(A^4+3*A^3-2*A+17)+cos(A*A)";
    Record().YMax = 1.2345678901234;
    Record().YMin = 8.73E-05;
    Record().Resize(2);
    Tool("miRedraw");
    QLabel* name = Plot()->functionLabel();
    QLabel* extremes = Plot()->extremesLabel();
    const QString wholeName = QStringLiteral("Y= ln(A^2+1)*sin(A)/(A^4+3*A^3-2*A+17)+cos(A*A)");
    const QString wholeExtremes = QStringLiteral("Ymax=1.2345678901234 Ymin=8.73E-05");
    for (int width : {700, 420, 260}) {
        Plot()->parentWidget()->resize(width, 300);
        QApplication::processEvents();
        EXPECT_LE(name->geometry().right(), extremes->geometry().left()) << width;
        EXPECT_LE(extremes->geometry().right(), Plot()->width()) << width;
        for (QLabel* label : {name, extremes}) {
            const QString whole = label == name ? wholeName : wholeExtremes;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << width;
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(read->textInterface(), nullptr);
            EXPECT_EQ(read->textInterface()->text(0, -1), whole);
            EXPECT_EQ(read->text(QAccessible::Value), whole);
            if (label->text() != whole) {
                EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
                EXPECT_EQ(label->toolTip(), whole);
            }
        }
    }
    EXPECT_EQ(AccessibilityProblems(Plot()), std::vector<std::string>());
    // Wide enough, the extremes show whole: the numbers matter most.
    Plot()->parentWidget()->resize(420, 300);
    QApplication::processEvents();
    EXPECT_EQ(extremes->text(), wholeExtremes);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026)));
}

TEST_F(PlotWindowTest, ClickOnTheFunctionLabelShowsItWhole) {
    DefineAndDraw(QStringLiteral("A^2+2*A+1"));
    ASSERT_EQ(Text("labfunname"), QStringLiteral("Y= A^2+2*A+1"));
    QTest::mouseClick(Plot()->functionLabel(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Y= A^2+2*A+1")});
}

}  // namespace
}  // namespace quorvane::testing

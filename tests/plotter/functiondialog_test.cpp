#include "plotter/functiondialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/captionbuttons.h"
#include "controls/progressstrip.h"
#include "plotter/canvas.h"
#include "tests/plotter/plotwindow_fixture.h"
#include "tests/support/accessibility.h"

namespace quorvane::testing {
namespace {

class DefinitionDialog : public PlotterWindowTest {
  protected:
    void SetUp() override {
        PlotterWindowTest::SetUp();
        Tool("miENewfun");
        dialog = frame->definitionDialog();
        ASSERT_NE(dialog, nullptr);
    }
    template <typename T>
    T* Find(const QString& name) const {
        return dialog->findChild<T*>(name);
    }
    controls::ExpressionEntry* Box(const char* name) const {
        return Find<controls::ExpressionEntry>(QString::fromLatin1(name));
    }
    QLineEdit* Bound(int i) const { return Find<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    QCheckBox* Check(const char* name) const { return Find<QCheckBox>(QString::fromLatin1(name)); }
    QString LabelText(int i) const {
        return Find<QLabel>(QStringLiteral("Label1(%1)").arg(i))->text();
    }
    void Done() { ClickButton(dialog, "Command1"); }

    plotter::FunctionDialog* dialog = nullptr;
};

TEST_F(DefinitionDialog, StartsAsDesignedAndCheck1SwitchesTheFrames) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新建函数"));
    auto* count = Find<QComboBox>(QStringLiteral("Comfunnumber"));
    EXPECT_EQ(count->currentText(), QStringLiteral("500"));
    EXPECT_FALSE(count->isEditable());  // only the offered counts
    QStringList items;
    for (int i = 0; i < count->count(); ++i)
        items << count->itemText(i);
    EXPECT_EQ(items, (QStringList{"200", "500", "800", "1000", "2000"}));
    EXPECT_EQ(count->accessibleName(), QStringLiteral("取点数"));
    EXPECT_EQ(Box("richFunjiexi")->toolTip(),
              QStringLiteral("未知数为“A”，注意为大写字母，注意不要省略任何*号"));
    EXPECT_EQ((QStringList{LabelText(0), LabelText(1), LabelText(2)}),
              (QStringList{"Y=", "X=", "Y="}));

    auto* explicitFrame = Find<QGroupBox>(QStringLiteral("Frame2"));
    auto* parametricFrame = Find<QGroupBox>(QStringLiteral("Frame3"));
    EXPECT_TRUE(explicitFrame->isEnabled());
    EXPECT_FALSE(parametricFrame->isEnabled());
    QTest::mouseClick(Check("Check1"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(explicitFrame->isEnabled());
    EXPECT_TRUE(parametricFrame->isEnabled());
    EXPECT_TRUE(state.Parametric);
    // The switch outlives the dialog: a dialog opened again shows it.
    dialog->close();
    QApplication::processEvents();
    Tool("miERefun");
    dialog = frame->definitionDialog();
    EXPECT_TRUE(Check("Check1")->isChecked());
    EXPECT_TRUE(Find<QGroupBox>(QStringLiteral("Frame3"))->isEnabled());
}

// The point counts are read to a screen reader only while their list is open.
TEST_F(DefinitionDialog, ThePointCountsAreSeenOnlyWhileTheirListIsOpen) {
    auto* count = Find<QComboBox>(QStringLiteral("Comfunnumber"));
    ASSERT_NE(QAccessible::queryAccessibleInterface(count->view()), nullptr);
    const auto shownChoices = [&] { return testing::ShownAccessibleChildren(count->view()); };
    EXPECT_EQ(shownChoices(), 0);
    count->showPopup();
    ASSERT_TRUE(count->view()->isVisible());
    EXPECT_GT(shownChoices(), 0);
    count->hidePopup();
    EXPECT_EQ(shownChoices(), 0);
    EXPECT_EQ(AccessibilityProblems(dialog), std::vector<std::string>{});
}

TEST_F(DefinitionDialog, VariableLabelsFollowThePolarTool) {
    Tool("miZJiZuo");
    EXPECT_EQ((QStringList{LabelText(0), LabelText(1), LabelText(2)}),
              (QStringList{"p=", "θ=", "p="}));
    EXPECT_EQ(Box("RichTextBox1")->accessibleName(), QStringLiteral("参数方程 θ="));
}

TEST_F(DefinitionDialog, ExplicitFunctionOverTheVisibleRange) {
    const plotter::UserWindow window = Plot()->canvas().Window();
    const int repaints = Plot()->strip()->repaintCount();
    // The strip shows only while a run goes: not before it, in steps during it, not after it.
    EXPECT_FALSE(Plot()->strip()->isVisible());
    Box("richFunjiexi")->setText(QStringLiteral("A^2"));
    Done();
    // The progress went to the active window's strip, in steps.
    EXPECT_GT(Plot()->strip()->repaintCount(), repaints + 10);
    EXPECT_FALSE(Plot()->strip()->isVisible());
    EXPECT_TRUE(TakeMessages().isEmpty());
    const plotter::PlotFunction& f = Record();
    EXPECT_EQ(f.PointCount(), 500);
    EXPECT_DOUBLE_EQ(f.XStart, window.ScaleLeft);
    EXPECT_NEAR(f.XEnd, window.ScaleLeft + window.ScaleWidth, 1e-9);
    EXPECT_NEAR(f.YMax, window.ScaleLeft * window.ScaleLeft, 1e-6);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^2"));
    EXPECT_TRUE(Text("labmaxmin").startsWith(QStringLiteral("Ymax=")));
    EXPECT_GT(CountColour(Surface()->Image(), QColor(255, 0, 0)), 100);
    EXPECT_EQ(Plot()->strip()->width(), Plot()->width());
}

TEST_F(DefinitionDialog, EveryDefinedPartIsDrawnAndTheStripSaysOnceWhereNot) {
    Box("richFunjiexi")->setText(QStringLiteral("ln(A)"));
    Done();
    EXPECT_TRUE(TakeMessages().isEmpty());  // no message box per undefined sample
    EXPECT_TRUE(plotter::HasGaps(Record()));
    EXPECT_GT(CountColour(Surface()->Image(), QColor(255, 0, 0)), 100);
    QLabel* notice = Plot()->gapNotice();
    EXPECT_TRUE(notice->isVisibleTo(Plot()));
    EXPECT_EQ(notice->text(), QStringLiteral("部分区间无定义"));
    EXPECT_EQ(notice->accessibleName(), QStringLiteral("提示"));

    // A function defined everywhere takes the notice away.
    Box("richFunjiexi")->setText(QStringLiteral("A^2"));
    Done();
    EXPECT_FALSE(notice->isVisibleTo(Plot()));

    // Defined nowhere in the window: the engine's message once, and the graph stays.
    Box("richFunjiexi")->setText(QStringLiteral("ln(A-1000)"));
    Done();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("无效的过程调用或参数")});
    EXPECT_EQ(Record().FunExpr, u"A^2");
}

TEST_F(DefinitionDialog, EnterInTheExpressionBoxDrawsAndEscCloses) {
    Box("richFunjiexi")->setText(QStringLiteral("A^2"));
    QTest::keyClick(Box("richFunjiexi"), Qt::Key_Return);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^2"));
    EXPECT_EQ(Record().PointCount(), 500);

    QTest::keyClick(Box("richFunjiexi"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DefinitionDialog, ParametricParabolaOverACustomInterval) {
    QTest::mouseClick(Check("Check1"), Qt::LeftButton, {}, QPoint(5, 5));
    Box("RichTextBox1")->setText(QStringLiteral("A"));
    Box("RichTextBox2")->setText(QStringLiteral("A^2"));
    QTest::mouseClick(Check("Canself"), Qt::LeftButton, {}, QPoint(5, 5));
    Bound(2)->setText(QStringLiteral("-2"));
    Bound(3)->setText(QStringLiteral("1+1"));
    Find<QComboBox>(QStringLiteral("Comfunnumber"))->setCurrentText(QStringLiteral("200"));
    Done();
    EXPECT_TRUE(TakeMessages().isEmpty());
    const plotter::PlotFunction& f = Record();
    ASSERT_EQ(f.PointCount(), 200);
    EXPECT_NEAR(f.XStart, -2 + 0.0000001, 1e-12);
    EXPECT_NEAR(f.XEnd, f.XTMax, 1e-12);
    EXPECT_NEAR(f.XValues[199], 2 - 0.0000001, 1e-9);
    for (int i = 0; i < 200; i += 37) {
        EXPECT_NEAR(f.YValues[i], f.XValues[i] * f.XValues[i], 1e-9);
    }
    EXPECT_EQ(Text("labfunname"), QStringLiteral("X= A  Y=A^2"));
}

TEST_F(DefinitionDialog, PolarCircleInDegrees) {
    Tool("miZJiZuo");
    degrees = true;
    Box("richFunjiexi")->setText(QStringLiteral("1"));
    QTest::mouseClick(Check("Xself"), Qt::LeftButton, {}, QPoint(5, 5));
    Bound(0)->setText(QStringLiteral("0"));
    Bound(1)->setText(QStringLiteral("360"));
    Done();
    const plotter::PlotFunction& f = Record();
    ASSERT_EQ(f.PointCount(), 500);
    for (int i = 0; i < f.PointCount(); i += 50) {
        EXPECT_NEAR(std::hypot(f.XValues[i], f.YValues[i]), 1.0, 1e-9);
    }
    EXPECT_EQ(Text("labfunname"), QStringLiteral("p= 1"));
}

TEST_F(DefinitionDialog, AFailingBoundDrawsNothingAndKeepsTheRecord) {
    Box("richFunjiexi")->setText(QStringLiteral("A"));
    Done();
    const plotter::PlotFunction record = Record();
    Box("richFunjiexi")->setText(QStringLiteral("A^3"));
    QTest::mouseClick(Check("Xself"), Qt::LeftButton, {}, QPoint(5, 5));
    Bound(0)->setText(QStringLiteral("1/0"));
    Bound(1)->setText(QStringLiteral("2"));
    Done();
    EXPECT_FALSE(TakeMessages().isEmpty());
    EXPECT_EQ(Record(), record);
}

TEST_F(DefinitionDialog, EscStopsASamplingAndChangesNothing) {
    Box("richFunjiexi")->setText(QStringLiteral("A"));
    Done();
    const plotter::PlotFunction record = Record();
    const QImage picture = Surface()->Image();
    Box("richFunjiexi")->setText(QStringLiteral("A^2"));
    Find<QComboBox>(QStringLiteral("Comfunnumber"))->setCurrentText(QStringLiteral("2000"));
    // Looked at during the run, between two samples.
    QCoreApplication::postEvent(dialog,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    Done();
    EXPECT_FALSE(dialog->running());
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(Surface()->Image(), picture);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DefinitionDialog, CloseButtonDuringASamplingStopsItAndCloses) {
    Box("richFunjiexi")->setText(QStringLiteral("A"));
    Find<QComboBox>(QStringLiteral("Comfunnumber"))->setCurrentText(QStringLiteral("2000"));
    auto* close = Find<controls::CaptionButtons>(QStringLiteral("xptopbuttons1"));
    const QPointF inside(5, 5);
    QCoreApplication::postEvent(
        close, new QMouseEvent(QEvent::MouseButtonPress, inside, close->mapToGlobal(inside),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        close, new QMouseEvent(QEvent::MouseButtonRelease, inside, close->mapToGlobal(inside),
                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QPointer<plotter::FunctionDialog> watched = dialog;
    Done();
    QApplication::processEvents();
    EXPECT_EQ(Record().PointCount(), 0);
    EXPECT_TRUE(watched == nullptr || !watched->isVisible());
}

}  // namespace
}  // namespace quorvane::testing

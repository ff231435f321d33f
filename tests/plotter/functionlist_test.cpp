// Several functions in one plot window, driven through the real widgets: each curve in its own
// colour, the function list beside the surface (show, hide, recolour, edit, remove), zoom and
// redraw keeping every curve, readouts and trace following the selected one.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include "plotter/analysisresults.h"
#include "plotter/drawingcanvas.h"
#include "plotter/functionlist.h"
#include "plotter/implicit.h"
#include "plotter/plotoverlay.h"
#include "plotter/zoom.h"
#include "tests/plotter/plotwindow_fixture.h"
#include "tests/support/accessibility.h"
#include "tests/support/picturematch.h"

namespace quorvane::testing {
namespace {

// The texts a PDF shows: its compressed streams inflated, their "Tj" operators counted.
int PdfTextRuns(const QByteArray& pdf) {
    int runs = 0;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const bool deflated =
            pdf.mid(std::max<qsizetype>(0, at - 200), 200).contains("FlateDecode");
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0) break;
        if (deflated) {
            // qUncompress wants the size first; it grows a buffer too small.
            const QByteArray inflated =
                qUncompress(QByteArray("\x00\x01\x00\x00", 4) + pdf.mid(at, end - at).trimmed());
            runs += static_cast<int>(inflated.count(" Tj"));
        }
        at = end + 9;
    }
    return runs;
}

class SeveralFunctions : public PlotterWindowTest {
  protected:
    QListWidget* Rows() const { return frame->functionList()->rows(); }
    QWidget* Row(int index) const { return Rows()->itemWidget(Rows()->item(index)); }
    template <typename T>
    T* InRow(int index, const char* name) const {
        return Row(index)->findChild<T*>(QString::fromLatin1(name));
    }
    QColor ColourOf(int index) const { return plotter::ToQColor(Curves().At(index).colour); }
    int Pixels(int index) const { return CountColour(Surface()->Image(), ColourOf(index)); }
    void Wheel(int steps) {
        const QPointF pixel(140, 100);
        QWheelEvent wheel(pixel, Surface()->mapToGlobal(pixel), QPoint(), QPoint(0, 120 * steps),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Surface(), &wheel);
    }
    // "保存图像文件" under that name in a folder of the test's own, and the file it wrote.
    QByteArray SavedPicture(const char* name) {
        const QString path = pictures_.filePath(QString::fromLatin1(name));
        dialogs.QueueSaveFile(path);
        Tool("miFPicsave");
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An implicit curve or an inequality through the definition dialog.
    void DefineImplicit(const QString& text) {
        Tool("miENewfun");
        plotter::FunctionDialog* dialog = frame->definitionDialog();
        auto* implicit = dialog->findChild<QCheckBox*>(QStringLiteral("chkImplicit"));
        implicit->setChecked(true);
        dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("txtImplicit"))->setText(text);
        ClickButton(dialog, "Command1");
        implicit->setChecked(false);
    }
    // A cubic and a sine that overlap, and a line above them.
    void DefineThree() {
        DefineAndDraw(QStringLiteral("A^3/8-A"));
        DefineAndDraw(QStringLiteral("2*sin(A)"));
        DefineAndDraw(QStringLiteral("A/2+3"));
    }

  private:
    QTemporaryDir pictures_;
};

TEST_F(SeveralFunctions, EachNewFunctionIsAnotherCurveInItsOwnColour) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    ASSERT_EQ(Curves().Count(), 1);
    EXPECT_EQ(ColourOf(0), QColor(255, 0, 0));  // one function looks as it always did
    EXPECT_FALSE(frame->functionList()->isVisible());
    DefineAndDraw(QStringLiteral("2*sin(A)"));
    ASSERT_EQ(Curves().Count(), 2);
    EXPECT_NE(ColourOf(1), ColourOf(0));
    EXPECT_GT(Pixels(0), 100);  // the cubic is still there
    EXPECT_GT(Pixels(1), 100);
    // The readouts are the selected (the newest) curve's.
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= 2*sin(A)"));
    EXPECT_TRUE(frame->functionList()->isVisible());
    ASSERT_EQ(Rows()->count(), 2);
    EXPECT_EQ(InRow<QLabel>(0, "curveExpression")->text(), QStringLiteral("Y= A^3/8-A"));
    EXPECT_EQ(Rows()->currentRow(), 1);
    // Choosing a row selects its curve.
    Rows()->setCurrentRow(0);
    EXPECT_EQ(Curves().SelectedIndex(), 0);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^3/8-A"));

    DefineAndDraw(QStringLiteral("A/2+3"));
    ASSERT_EQ(Curves().Count(), 3);
    EXPECT_NE(ColourOf(2), ColourOf(0));
    EXPECT_NE(ColourOf(2), ColourOf(1));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(SeveralFunctions, TheCheckBoxHidesAndShowsACurve) {
    DefineThree();
    QCheckBox* shown = InRow<QCheckBox>(0, "curveVisible");
    ASSERT_TRUE(shown->isChecked());
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(5, shown->height() / 2));
    EXPECT_FALSE(Curves().At(0).visible);
    EXPECT_EQ(Pixels(0), 0);
    EXPECT_GT(Pixels(1), 100);
    EXPECT_GT(Pixels(2), 100);
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(5, shown->height() / 2));
    EXPECT_TRUE(Curves().At(0).visible);
    EXPECT_GT(Pixels(0), 100);
}

TEST_F(SeveralFunctions, ACurveHiddenWhileTheWindowChangedIsSampledAgainWhenShown) {
    DefineAndDraw(QStringLiteral("A^2/4"));
    DefineAndDraw(QStringLiteral("A"));
    DefineImplicit(QStringLiteral("A^2+B^2=4"));
    for (int i : {0, 2})
        InRow<QCheckBox>(i, "curveVisible")->setChecked(false);
    Wheel(-2);  // out: the window is wider than the samples
    const plotter::PlotFunction circleBefore = Curves().At(2).record;
    for (int i : {0, 2})
        InRow<QCheckBox>(i, "curveVisible")->setChecked(true);
    const plotter::UserWindow window = Plot()->canvas().Window();
    EXPECT_EQ(Curves().At(0).record.XStart, window.ScaleLeft);
    EXPECT_EQ(Curves().At(0).record.XEnd, window.ScaleLeft + window.ScaleWidth);
    EXPECT_EQ(Curves().At(1).record.XStart, window.ScaleLeft);
    // The circle is traced again on the new grid, so its points are others.
    EXPECT_NE(Curves().At(2).record.PointCount(), circleBefore.PointCount());
    EXPECT_GT(Pixels(0), 100);
}

TEST_F(SeveralFunctions, DeleteRemovesTheCurrentCurveAndOneLeftHidesTheList) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    DefineAndDraw(QStringLiteral("2*sin(A)"));
    const QColor sine = ColourOf(1);
    Rows()->setCurrentRow(1);
    Rows()->setFocus();
    QTest::keyClick(Rows(), Qt::Key_Delete);
    ASSERT_EQ(Curves().Count(), 1);
    EXPECT_EQ(Curves().Selected()->record.FunExpr, u"A^3/8-A");
    EXPECT_EQ(CountColour(Surface()->Image(), sine), 0);
    EXPECT_GT(Pixels(0), 100);
    EXPECT_FALSE(frame->functionList()->isVisible());
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^3/8-A"));
}

TEST_F(SeveralFunctions, ZoomAndRedrawSampleEveryCurveOverTheVisibleRange) {
    DefineThree();
    Wheel(1);
    const plotter::UserWindow after = Plot()->canvas().Window();
    for (const plotter::Curve& curve : Curves()) {
        EXPECT_EQ(curve.record.XStart, after.ScaleLeft);
        EXPECT_EQ(curve.record.XEnd, after.ScaleLeft + after.ScaleWidth);
        EXPECT_EQ(curve.record.PointCount(), 500);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Pixels(i), 50) << i;

    // A shift clears the picture; "重绘函数图像" samples and draws every curve again.
    dialogs.QueueInput(QStringLiteral("3"));
    Tool("miZleft");
    EXPECT_EQ(Pixels(0), 0);
    Tool("miRedraw");
    const plotter::UserWindow shifted = Plot()->canvas().Window();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Curves().At(i).record.XStart, shifted.ScaleLeft) << i;
        EXPECT_GT(Pixels(i), 50) << i;
    }
}

TEST_F(SeveralFunctions, ACurveOverItsOwnIntervalKeepsItWhenTheWindowChanges) {
    DefineAndDraw(QStringLiteral("A^2"));
    plotter::FunctionDialog* dialog = frame->definitionDialog();
    Tool("miENewfun");
    dialog->findChild<QCheckBox*>(QStringLiteral("Xself"))->setChecked(true);
    dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("0"));
    dialog->findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("1"));
    dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"))
        ->setText(QStringLiteral("A+1"));
    ClickButton(dialog, "Command1");
    ASSERT_EQ(Curves().Count(), 2);
    Wheel(-1);
    EXPECT_DOUBLE_EQ(Curves().At(1).record.XStart, 0.0001);
    EXPECT_EQ(Curves().At(0).record.XStart, Plot()->canvas().Window().ScaleLeft);
}

TEST_F(SeveralFunctions, EnterEditsTheRowsCurveInTheDialog) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    DefineAndDraw(QStringLiteral("2*sin(A)"));
    const QColor cubic = ColourOf(0);
    Rows()->setCurrentRow(0);
    QTest::keyClick(Rows(), Qt::Key_Return);
    plotter::FunctionDialog* dialog = frame->definitionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("修改函数"));
    auto* box = dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"));
    EXPECT_EQ(box->text(), QStringLiteral("A^3/8-A"));
    box->setText(QStringLiteral("A^2/4-3"));
    ClickButton(dialog, "Command1");
    ASSERT_EQ(Curves().Count(), 2);  // replaced, not added
    EXPECT_EQ(Curves().At(0).record.FunExpr, u"A^2/4-3");
    EXPECT_EQ(ColourOf(0), cubic);
    EXPECT_EQ(InRow<QLabel>(0, "curveExpression")->text(), QStringLiteral("Y= A^2/4-3"));

    // "修改函数" edits the selected curve too; "新建函数" adds again.
    Tool("miERefun");
    EXPECT_EQ(box->text(), QStringLiteral("A^2/4-3"));
    Tool("miENewfun");
    box->setText(QStringLiteral("A"));
    ClickButton(dialog, "Command1");
    EXPECT_EQ(Curves().Count(), 3);
}

// What the dialog defines replaces the row's curve whatever it was: a derivative's row or a
// region's row edited to a function draws that function, solid, unshaded.
TEST_F(SeveralFunctions, ADerivativeOrARegionEditedBecomesTheFunctionTyped) {
    DefineAndDraw(QStringLiteral("A^3"));
    Tool("miADerivative");  // numeric here: no algebra module in this test
    DefineImplicit(QStringLiteral("A^2+B^2<4"));
    ASSERT_EQ(Curves().Count(), 3);
    plotter::FunctionDialog* dialog = frame->definitionDialog();
    auto* box = dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        Rows()->setCurrentRow(row);
        QTest::keyClick(Rows(), Qt::Key_Return);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkImplicit"))->setChecked(false);
        box->setText(QStringLiteral("A^2"));
        ClickButton(dialog, "Command1");
        ASSERT_EQ(Curves().Count(), 3);
        const plotter::Curve& edited = Curves().At(row);
        EXPECT_EQ(edited.kind, plotter::FunctionKind::Cartesian);
        EXPECT_EQ(edited.derivative, 0);
        EXPECT_FALSE(edited.dashed);
        EXPECT_TRUE(edited.shaded.empty());
        EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^2"));
        for (int i = 0; i < edited.record.PointCount(); i += 50) {
            const double x = edited.record.XValues[i];
            EXPECT_NEAR(edited.record.YValues[i], x * x, 1e-12 * (1 + x * x)) << x;
        }
    }
    // No quarter tint of the region is left at the window's middle.
    const QImage image = Surface()->Image().convertToFormat(QImage::Format_RGB32);
    const QPoint middle = Surface()->ToPixel(QPointF(0.5, -1.5)).toPoint();
    EXPECT_EQ(image.pixelColor(middle), QColor(Qt::white));
}

TEST_F(SeveralFunctions, TheSwatchAndTheColourCommandRecolourACurve) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    DefineAndDraw(QStringLiteral("2*sin(A)"));
    dialogs.QueueColour(QColor(0, 0, 0));
    QTest::mouseClick(InRow<QToolButton>(0, "curveColour"), Qt::LeftButton);
    EXPECT_EQ(ColourOf(0), QColor(0, 0, 0));
    EXPECT_GT(Pixels(0), 100);
    // The frame's colour command acts on the selected curve.
    Rows()->setCurrentRow(1);
    dialogs.QueueColour(QColor(120, 0, 200));
    Tool("miEFunColor");
    EXPECT_EQ(ColourOf(1), QColor(120, 0, 200));
    EXPECT_EQ(ColourOf(0), QColor(0, 0, 0));
}

TEST_F(SeveralFunctions, UpAndDownTakeTheTraceToAnotherCurve) {
    DefineAndDraw(QStringLiteral("A^2/4"));
    DefineAndDraw(QStringLiteral("A+3"));
    Tool("miTrace");
    MoveTo(Plot(), 2.0, 0.0);
    ASSERT_TRUE(Plot()->overlay()->Marker());
    EXPECT_NEAR(Plot()->overlay()->Marker()->y, 5.0, 0.05);
    QTest::keyClick(Plot(), Qt::Key_Up);
    EXPECT_EQ(Curves().SelectedIndex(), 0);
    ASSERT_TRUE(Plot()->overlay()->Marker());
    EXPECT_NEAR(Plot()->overlay()->Marker()->y, 1.0, 0.05);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^2/4"));
    QTest::keyClick(Plot(), Qt::Key_Down);
    EXPECT_EQ(Curves().SelectedIndex(), 1);
    EXPECT_EQ(Rows()->currentRow(), 1);
}

TEST_F(SeveralFunctions, UpAndDownPassOverAHiddenCurve) {
    DefineThree();
    InRow<QCheckBox>(1, "curveVisible")->setChecked(false);
    Rows()->setCurrentRow(2);
    Tool("miTrace");
    MoveTo(Plot(), 2.0, 0.0);
    QTest::keyClick(Plot(), Qt::Key_Up);
    EXPECT_EQ(Curves().SelectedIndex(), 0);
    ASSERT_TRUE(Plot()->overlay()->Marker());
    EXPECT_NEAR(Plot()->overlay()->Marker()->y, 1.0 - 2.0, 0.05);  // 2³/8 − 2
    QTest::keyClick(Plot(), Qt::Key_Down);
    EXPECT_EQ(Curves().SelectedIndex(), 2);
}

TEST_F(SeveralFunctions, TheListIsReadByAssistiveTechnology) {
    DefineThree();
    EXPECT_EQ(AccessibilityProblems(frame.get()), std::vector<std::string>());
    EXPECT_EQ(Rows()->accessibleName(), QStringLiteral("函数列表"));
    EXPECT_EQ(InRow<QCheckBox>(1, "curveVisible")->accessibleName(),
              QStringLiteral("显示 Y= 2*sin(A)"));
    EXPECT_EQ(InRow<QToolButton>(1, "curveColour")->accessibleName(),
              QStringLiteral("颜色 Y= 2*sin(A)"));
}

// Tab stays inside a plot window: F6 takes the keyboard to the list and back; Space shows or
// hides the current row's curve, and the row reads whether it is hidden.
TEST_F(SeveralFunctions, TheListWorksFromTheKeyboard) {
    DefineThree();
    frame->definitionDialog()->close();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    Plot()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), Rows());
    QTest::keyClick(Rows(), Qt::Key_Up);
    QTest::keyClick(Rows(), Qt::Key_Up);
    EXPECT_EQ(Curves().SelectedIndex(), 0);
    QTest::keyClick(Rows(), Qt::Key_Space);
    EXPECT_FALSE(Curves().At(0).visible);
    EXPECT_EQ(Pixels(0), 0);
    EXPECT_EQ(Rows()->item(0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Y= A^3/8-A（已隐藏）"));
    QTest::keyClick(Rows(), Qt::Key_Space);
    EXPECT_TRUE(Curves().At(0).visible);
    EXPECT_EQ(Rows()->item(0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Y= A^3/8-A"));
    QTest::keyClick(Rows(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Plot());
}

TEST_F(SeveralFunctions, EachWindowHasItsOwnCurves) {
    DefineAndDraw(QStringLiteral("A"));
    DefineAndDraw(QStringLiteral("-A"));
    plotter::PlotWindow* first = Plot();
    Tool("miWNew");
    EXPECT_TRUE(Curves().Empty());
    EXPECT_FALSE(frame->functionList()->isVisible());
    DefineAndDraw(QStringLiteral("A^2"));
    EXPECT_EQ(Curves().Count(), 1);
    EXPECT_EQ(first->curves().Count(), 2);
}

TEST_F(SeveralFunctions, SeveralCurvesSaveAsAPlotFileAndOpenAsTheyWere) {
    QTemporaryDir folder;
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    DefineAndDraw(QStringLiteral("ln(A)"));
    InRow<QCheckBox>(0, "curveVisible")->setChecked(false);
    const plotter::CurveList saved = Curves();
    const QString path = folder.filePath(QStringLiteral("two"));
    dialogs.QueueSaveFile(path);
    Tool("miFSave");
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("/opt/quorvane/fun1.qvplot"));
    EXPECT_TRUE(shown[0].filter.startsWith(QStringLiteral("多函数图像文件(*.qvplot)")));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".qvplot")));

    Tool("miFNew");
    dialogs.QueueOpenFile(path + QStringLiteral(".qvplot"));
    Tool("miFOpen");
    EXPECT_TRUE(TakeMessages().isEmpty());
    ASSERT_EQ(Curves().Count(), 2);
    EXPECT_FALSE(Curves().At(0).visible);
    EXPECT_EQ(Curves().At(1).colour, saved.At(1).colour);
    EXPECT_EQ(Curves().At(1).record.PointCount(), saved.At(1).record.PointCount());
    EXPECT_EQ(Plot()->parentWidget()->windowTitle(), QStringLiteral("two.qvplot"));
    EXPECT_GT(Pixels(1), 100);
    EXPECT_EQ(Pixels(0), 0);

    // A damaged plot file is refused, and the window keeps what it has.
    QFile damaged(folder.filePath(QStringLiteral("bad.qvplot")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"format\": \"quorvane-plot\", \"version\": 1, \"curves\": [");
    damaged.close();
    const plotter::UserWindow before = Plot()->canvas().Window();
    dialogs.QueueOpenFile(damaged.fileName());
    Tool("miFOpen");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("读取失败！")});
    EXPECT_EQ(Curves().Count(), 2);
    EXPECT_EQ(Plot()->canvas().Window(), before);
}

TEST_F(SeveralFunctions, OneFunctionStillSavesAFunctionFile) {
    QTemporaryDir folder;
    DefineAndDraw(QStringLiteral("A"));
    dialogs.QueueSaveFile(folder.filePath(QStringLiteral("one")));
    Tool("miFSave");
    const auto bytes = [&folder](const char* name) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_FALSE(bytes("one.FUN").isEmpty());
    // Opened into another window and saved again: byte for byte the same.
    Tool("miFNew");
    dialogs.QueueOpenFile(folder.filePath(QStringLiteral("one.FUN")));
    Tool("miFOpen");
    dialogs.QueueSaveFile(folder.filePath(QStringLiteral("again.FUN")));
    Tool("miFSaveAs");
    EXPECT_EQ(bytes("again.FUN"), bytes("one.FUN"));
    // A second curve needs a plot file: the name is asked for again.
    DefineAndDraw(QStringLiteral("-A"));
    dialogs.takeShown();
    dialogs.QueueSaveFile(folder.filePath(QStringLiteral("one")));
    Tool("miFSave");
    EXPECT_EQ(dialogs.takeShown().size(), 1u);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("one.qvplot"))));
}

TEST_F(SeveralFunctions, ACurveAFunctionFileWouldChangeAloneSavesAsAPlotFile) {
    QTemporaryDir folder;
    for (const QString& text : {QStringLiteral("A^2/4+B^2=1"), QStringLiteral("B<A^2")}) {
        SCOPED_TRACE(text.toStdString());
        Tool("miFNew");
        state.FunFileName.clear();
        DefineImplicit(text);
        ASSERT_EQ(Curves().Count(), 1);
        const plotter::FunctionKind kind = Curves().At(0).kind;
        const std::size_t shaded = Curves().At(0).shaded.size();
        dialogs.takeShown();
        dialogs.QueueSaveFile(folder.filePath(QStringLiteral("alone")));
        Tool("miFSave");
        const auto shown = dialogs.takeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("fun1.qvplot")));
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("alone.FUN"))));
        Tool("miFNew");
        dialogs.QueueOpenFile(folder.filePath(QStringLiteral("alone.qvplot")));
        Tool("miFOpen");
        EXPECT_TRUE(TakeMessages().isEmpty());
        ASSERT_EQ(Curves().Count(), 1);
        EXPECT_EQ(Curves().At(0).kind, kind);
        EXPECT_EQ(Curves().At(0).shaded.size(), shaded);
    }
}

TEST_F(SeveralFunctions, TheLegendIsInThePictureOnlyWithTwoCurvesOrMore) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    EXPECT_FALSE(Plot()->legend());
    EXPECT_FALSE(SavedPicture("one.svg").contains("A^3/8-A"));

    DefineAndDraw(QStringLiteral("2*sin(A)"));
    ASSERT_TRUE(Plot()->legend());
    const QByteArray svg = SavedPicture("two.svg");
    EXPECT_TRUE(svg.contains("Y= A^3/8-A"));
    EXPECT_TRUE(svg.contains("Y= 2*sin(A)"));
    EXPECT_FALSE(SavedPicture("two.png").isEmpty());
    const QByteArray pdf = SavedPicture("two.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));

    // "显示图例" turns it off, and on again.
    Tool("miSLegend");
    EXPECT_FALSE(frame->tools()->checked(QStringLiteral("miSLegend")));
    EXPECT_FALSE(Plot()->legend());
    EXPECT_FALSE(SavedPicture("off.svg").contains("2*sin(A)"));
    // The PDF's texts are glyph numbers: with the legend it shows more of them.
    const int withLegend = PdfTextRuns(pdf);
    EXPECT_GT(withLegend, PdfTextRuns(SavedPicture("off.pdf")));
    Tool("miSLegend");
    EXPECT_TRUE(Plot()->legend());
}

TEST_F(SeveralFunctions, TheLegendCanBeDraggedElsewhere) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    DefineAndDraw(QStringLiteral("2*sin(A)"));
    ASSERT_TRUE(Plot()->legend());
    const plotter::LegendBox before = *Plot()->legend();
    const double x = before.left + before.width / 2;
    const double y = before.top + before.height / 2;
    // Surface units: the user point is (X, -Y).
    MoveTo(Plot(), x, -y, Qt::LeftButton);
    MoveTo(Plot(), x - 4, -(y + 2), Qt::LeftButton);
    MoveTo(Plot(), x - 4, -(y + 2));
    ASSERT_TRUE(Plot()->legend());
    EXPECT_NEAR(Plot()->legend()->left, before.left - 4, 1e-3);
    EXPECT_NEAR(Plot()->legend()->top, before.top + 2, 1e-3);
    // It stays there through a redraw.
    Tool("miRedraw");
    EXPECT_NEAR(Plot()->legend()->left, before.left - 4, 1e-3);
}

TEST_F(SeveralFunctions, TheDerivativeIsADashedCurveInTheParentsColour) {
    DefineAndDraw(QStringLiteral("A^3/8-A"));
    Tool("miADerivative");
    ASSERT_EQ(Curves().Count(), 2);
    const plotter::Curve& derived = Curves().At(1);
    EXPECT_EQ(derived.derivative, 1);
    EXPECT_TRUE(derived.dashed);
    EXPECT_EQ(derived.colour, Curves().At(0).colour);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= (A^3/8-A)′"));
    // f′ = 3A²/8 - 1 at every sample.
    const plotter::PlotFunction& r = derived.record;
    for (int i = 0; i < r.PointCount(); i += 25)
        EXPECT_NEAR(r.YValues[i], 3 * r.XValues[i] * r.XValues[i] / 8 - 1, 1e-7 * 40);
    // Again on f′: f″; a third time is refused.
    Tool("miADerivative");
    ASSERT_EQ(Curves().Count(), 3);
    EXPECT_EQ(Curves().At(2).derivative, 2);
    EXPECT_NEAR(Curves().At(2).record.YValues[0], 6 * Curves().At(2).record.XValues[0] / 8, 1e-5);
    Tool("miADerivative");
    EXPECT_EQ(TakeMessages(), QStringList{plotter::kHighestDerivative});
    // A zoom samples the derivative over the new range too.
    Wheel(1);
    const plotter::PlotFunction& zoomed = Curves().At(1).record;
    EXPECT_EQ(zoomed.XStart, Plot()->canvas().Window().ScaleLeft);
    EXPECT_NEAR(zoomed.YValues[0], 3 * zoomed.XValues[0] * zoomed.XValues[0] / 8 - 1, 1e-5);
    // The trace follows the derivative's values.
    Rows()->setCurrentRow(1);
    Tool("miTrace");
    MoveTo(Plot(), 2.0, 0.0);
    ASSERT_TRUE(Plot()->Traced());
    EXPECT_NEAR(Plot()->Traced()->at.y, 3 * Plot()->Traced()->at.x * Plot()->Traced()->at.x / 8 - 1,
                1e-6);
}

TEST_F(SeveralFunctions, TheTangentAtTheTracedPoint) {
    DefineAndDraw(QStringLiteral("A^2/4"));
    Tool("miATangent");
    EXPECT_EQ(TakeMessages(), QStringList{plotter::kTangentNeedsTrace});
    Tool("miTrace");
    MoveTo(Plot(), 2.0, 3.0);
    ASSERT_TRUE(Plot()->Traced());
    const double x0 = Plot()->Traced()->at.x;
    Tool("miATangent");
    EXPECT_TRUE(TakeMessages().isEmpty());
    ASSERT_EQ(Curves().Count(), 2);
    const plotter::Curve& tangent = Curves().At(1);
    EXPECT_EQ(tangent.colour, state.Colours.DerivedColour);
    // y = (x0/2)(A - x0) + x0²/4 at every sample.
    const plotter::PlotFunction& r = tangent.record;
    for (int i = 0; i < r.PointCount(); i += 20) {
        const double x = r.XValues[i];
        EXPECT_NEAR(r.YValues[i], x0 / 2 * (x - x0) + x0 * x0 / 4, 1e-7) << x;
    }
    // The equation is shown.
    ASSERT_NE(frame->analysisWindow(), nullptr);
    EXPECT_TRUE(frame->analysisWindow()->Lines().value(0).startsWith(QStringLiteral("切线 Y=")));
}

TEST_F(SeveralFunctions, AnImplicitCurveFromTheDialogFollowsTheWindow) {
    DefineAndDraw(QStringLiteral("sin(A)"));
    plotter::FunctionDialog* dialog = frame->definitionDialog();
    Tool("miENewfun");
    QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("chkImplicit")), Qt::LeftButton,
                      {}, QPoint(5, 5));
    auto* box = dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("txtImplicit"));
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(box->accessibleName(), QStringLiteral("隐函数方程"));
    box->setText(QStringLiteral("A^2/4+B^2=1"));
    ClickButton(dialog, "Command1");
    EXPECT_TRUE(TakeMessages().isEmpty());
    ASSERT_EQ(Curves().Count(), 2);
    const plotter::Curve& ellipse = Curves().At(1);
    EXPECT_EQ(ellipse.kind, plotter::FunctionKind::Implicit);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("隐函数 A^2/4+B^2=1"));
    EXPECT_FALSE(Plot()->gapNotice()->isVisibleTo(Plot()));
    EXPECT_GT(Pixels(1), 50);
    for (int i = 0; i < ellipse.record.PointCount(); ++i) {
        const double x = ellipse.record.XValues[i], y = ellipse.record.YValues[i];
        if (plotter::SampleDefined(x, y)) {
            EXPECT_NEAR(x * x / 4 + y * y, 1.0, 0.01);
        }
    }
    // Zoomed, it is traced again over the new window.
    const int before = ellipse.record.PointCount();
    Wheel(2);
    EXPECT_NE(Curves().At(1).record.PointCount(), before);
    // Nowhere in the window: said, and nothing added.
    Tool("miENewfun");
    box->setText(QStringLiteral("A^2+B^2=-1"));
    ClickButton(dialog, "Command1");
    EXPECT_EQ(TakeMessages(), QStringList{platform::ToQString(plotter::kImplicitNowhere)});
    EXPECT_EQ(Curves().Count(), 2);
}

TEST_F(SeveralFunctions, AnInequalityFromTheDialogIsAShadedRegion) {
    Tool("miENewfun");
    plotter::FunctionDialog* dialog = frame->definitionDialog();
    dialog->findChild<QCheckBox*>(QStringLiteral("chkImplicit"))->setChecked(true);
    dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("txtImplicit"))
        ->setText(QStringLiteral("A^2+B^2<4"));
    ClickButton(dialog, "Command1");
    EXPECT_TRUE(TakeMessages().isEmpty());
    ASSERT_EQ(Curves().Count(), 1);
    const plotter::Curve& disc = Curves().At(0);
    EXPECT_EQ(disc.kind, plotter::FunctionKind::Region);
    EXPECT_TRUE(disc.dashed);  // strict: the boundary is not in it
    EXPECT_FALSE(disc.shaded.empty());
    EXPECT_EQ(Text("labfunname"), QStringLiteral("不等式 A^2+B^2<4"));
    // The middle of the window is tinted a quarter of red; a corner is not.
    const QImage image = Surface()->Image().convertToFormat(QImage::Format_RGB32);
    const QPoint middle = Surface()->ToPixel(QPointF(0.5, -0.5)).toPoint();
    EXPECT_TRUE(Near(image.pixelColor(middle), QColor(255, 191, 191)));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
}

// "保存图像文件" as SVG writes the picture the window shows, as PNG does: two curves, a shaded
// region with its dashed boundary, and the marks of an analysis drawn into the picture, in their
// colours and with their gaps.
TEST_F(SeveralFunctions, TheSvgPictureIsTheWindowsPicture) {
    DefineAndDraw(QStringLiteral("sin(A)"));
    DefineAndDraw(QStringLiteral("A^2/4-3"));
    DefineImplicit(QStringLiteral("A^2+B^2<4"));
    ASSERT_EQ(Curves().Count(), 3);
    ASSERT_EQ(Curves().At(2).kind, plotter::FunctionKind::Region);
    Rows()->setCurrentRow(1);
    dialogs.QueueInput(QStringLiteral("2"));  // which curve: the parabola
    Tool("miAZero");
    const plotter::PlotMarks marks = Plot()->overlay()->Marks();
    ASSERT_EQ(marks.points.size(), 2u);
    Tool("miAMark");
    EXPECT_TRUE(TakeMessages().isEmpty());
    const QByteArray svg = SavedPicture("window.svg");
    QImage png;
    ASSERT_TRUE(png.loadFromData(SavedPicture("window.png"), "PNG"));
    png = png.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(TakeMessages().isEmpty());

    EXPECT_EQ(XmlError(svg), QString());
    EXPECT_TRUE(svg.contains(">Y= sin(A)</text>"));
    EXPECT_TRUE(svg.contains(">Y= A^2/4-3</text>"));
    for (const plotter::PlotMark& mark : marks.points)
        EXPECT_TRUE(svg.contains(">" + platform::ToQString(mark.label).toUtf8() + "</text>"));
    EXPECT_EQ(QSvgRenderer(svg).defaultSize(), Surface()->size());
    const QImage shown = RenderedSvg(svg, png.size());
    ASSERT_FALSE(shown.isNull());

    // Each curve's pixels (the marks' crosses are in the analysed curve's colour) have a like
    // one within a pixel in the other picture, both ways: no curve, cross or dash is missing or
    // added, none is joined over a gap.
    std::vector<Hue> hues;
    for (int i = 0; i < 3; ++i) {
        const QRgb colour = ColourOf(i).rgb();
        hues.push_back({[colour](QRgb p) { return LeanTo(p, colour) > 150; },
                        [colour](QRgb p) { return LeanTo(p, colour) > 50; }});
    }
    using Pair = std::pair<const QImage*, const QImage*>;
    for (const auto& [from, to] : {Pair{&png, &shown}, Pair{&shown, &png}}) {
        const Coverage coverage = Cover(*from, *to, hues);
        EXPECT_GT(coverage.strong, 800);
        EXPECT_LE(coverage.missed, coverage.strong / 100) << coverage.strong;
    }
    // The region's tint covers the same pixels: a quarter of its colour over white.
    const QColor region = ColourOf(2);
    const QColor tint((3 * 255 + region.red()) / 4, (3 * 255 + region.green()) / 4,
                      (3 * 255 + region.blue()) / 4);
    const auto tinted = [&tint](QRgb p) { return Near(QColor(p), tint) && QColor(p) != Qt::white; };
    const Hue shade{[&](QRgb p) {
                        const QColor c(p);
                        return std::abs(c.red() - tint.red()) + std::abs(c.green() - tint.green()) +
                                   std::abs(c.blue() - tint.blue()) <=
                               6;
                    },
                    tinted};
    for (const auto& [from, to] : {Pair{&png, &shown}, Pair{&shown, &png}}) {
        const Coverage coverage = Cover(*from, *to, {shade});
        EXPECT_GT(coverage.strong, 2000);
        EXPECT_LE(coverage.missed, coverage.strong / 100) << coverage.strong;
    }
}

// "重绘函数图像" draws the region's shade once however often it is asked, and "清除函数线"
// paints it over as it does the lines.
TEST_F(SeveralFunctions, RedrawingARegionNeverDarkensItAndClearingTheGraphRemovesIt) {
    DefineImplicit(QStringLiteral("A^2+B^2<4"));
    DefineAndDraw(QStringLiteral("A/3"));
    const QPoint middle = Surface()->ToPixel(QPointF(0.5, -1.5)).toPoint();
    const auto tint = [&] {
        return Surface()->Image().convertToFormat(QImage::Format_RGB32).pixelColor(middle);
    };
    const QColor once = tint();
    EXPECT_TRUE(Near(once, QColor(255, 191, 191))) << once.name().toStdString();
    Tool("miRedraw");
    Tool("miRedraw");
    EXPECT_EQ(tint(), once);
    Tool("miEClearFun");
    EXPECT_EQ(tint(), QColor(Qt::white));
    Tool("miRedraw");
    EXPECT_EQ(tint(), once);
}

}  // namespace
}  // namespace quorvane::testing

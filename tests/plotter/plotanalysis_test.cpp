// The plot window answering questions, driven through the real widgets: trace, zoom and pan with
// the mouse and keys, the analysis menu and its window, the value table, and the overlay kept out
// of saved pictures.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cmath>

#include "engine/numbertext.h"
#include "plotter/analysisresults.h"
#include "plotter/drawingcanvas.h"
#include "plotter/plotoverlay.h"
#include "plotter/pointsofinterest.h"
#include "plotter/renderer.h"
#include "plotter/valuetable.h"
#include "plotter/valuetablewindow.h"
#include "plotter/zoom.h"
#include "tests/plotter/plotwindow_fixture.h"
#include "tests/support/accessibility.h"

namespace quorvane::testing {
namespace {

// The regions a widget painted, gathered until taken.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Take() {
        QApplication::processEvents();
        QRegion painted = painted_;
        painted_ = {};
        return painted;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

  private:
    QRegion painted_;
};

class PlotAnalysis : public PlotterWindowTest {
  protected:
    void SetUp() override {
        PlotterWindowTest::SetUp();
        QObject::connect(Surface(), &controls::PlotSurface::pointerMoved, Surface(),
                         [this](float X, float Y, Qt::MouseButtons) {
                             pointer = {X, Y};
                         });
    }

    // A wheel turn of `steps` notches at the surface pixel.
    void Wheel(QPointF pixel, int steps, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QWheelEvent wheel(pixel, Surface()->mapToGlobal(pixel), QPoint(), QPoint(0, 120 * steps),
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Surface(), &wheel);
    }
    void MouseAt(QEvent::Type type, QPointF pixel, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, pixel, Surface()->mapToGlobal(pixel), button, held, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &event);
    }
    QStringList AnalysisLines() const {
        return frame->analysisWindow() != nullptr ? frame->analysisWindow()->Lines()
                                                  : QStringList{};
    }
    QByteArray SavedPicture(const QString& name) {
        const QString path = dir.filePath(name);
        dialogs.QueueSaveFile(path);
        Tool("miFPicsave");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QPointF pointer;  // the last pointer position the surface reported, in surface units
    QTemporaryDir dir;
};

TEST_F(PlotAnalysis, TraceShowsTheCurvesPointAtThePointersX) {
    DefineAndDraw(QStringLiteral("sin(A)"));
    Tool("miTrace");
    EXPECT_TRUE(frame->tools()->checked(QStringLiteral("miTrace")));
    for (const double x : {-2.3, 0.4, 1.0, 5.9}) {
        MoveTo(Plot(), x, 3.0);  // high above the curve
        // The pointer's x as its readout writes it.
        const double X = ParseNumber(FormatSingle(static_cast<float>(pointer.x())));
        EXPECT_EQ(Text("Label1"), QStringLiteral("X=") + platform::ToQString(FormatDouble(X)));
        EXPECT_EQ(Text("Label2"),
                  platform::ToQString(
                      u"Y=" + evaluator.EvaluateExpression(u"sin(" + FormatDouble(X) + u")")));
        ASSERT_TRUE(Plot()->overlay()->Marker());
        EXPECT_EQ(Plot()->overlay()->Marker()->y, std::sin(X) == 0 ? 0 : Plot()->Traced()->at.y);
    }
    // Off: the marker goes, the readouts follow the pointer again.
    Tool("miTrace");
    EXPECT_FALSE(Plot()->overlay()->Marker());
    MoveTo(Plot(), 1.0, 3.0);
    EXPECT_EQ(
        Text("Label2"),
        QStringLiteral("Y=") + platform::ToQString(FormatSingle(static_cast<float>(-pointer.y()))));
}

TEST_F(PlotAnalysis, TraceWhereTheFunctionIsUndefinedSaysSo) {
    DefineAndDraw(QStringLiteral("ln(A)"));
    EXPECT_TRUE(TakeMessages().isEmpty());
    Tool("miTrace");
    MoveTo(Plot(), -2.0, 1.0);
    EXPECT_EQ(Text("Label2"), QStringLiteral("Y=无定义"));
    EXPECT_FALSE(Plot()->overlay()->Marker());
    MoveTo(Plot(), 2.0, 1.0);
    ASSERT_TRUE(Plot()->overlay()->Marker());
    EXPECT_NEAR(Plot()->overlay()->Marker()->y, std::log(2.0), 1e-6);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(PlotAnalysis, TraceRepaintsOnlyTheMarkersRectangleAndLeavesTheDrawing) {
    DefineAndDraw(QStringLiteral("A^2/4"));
    Tool("miTrace");
    MoveTo(Plot(), 1.0, 0.0);
    QApplication::processEvents();
    const std::size_t primitives = Surface()->Drawing().Size();
    const std::uint64_t generation = Surface()->Drawing().Generation();
    PaintWatch watch(Surface());
    watch.Take();
    const plotter::Point before = *Plot()->overlay()->Marker();
    MoveTo(Plot(), 2.0, 0.0);
    const plotter::Point after = *Plot()->overlay()->Marker();
    const QRegion painted = watch.Take();
    EXPECT_FALSE(painted.isEmpty());
    const QRegion allowed = QRegion(Plot()->overlay()->MarkerRect(before)) +
                            QRegion(Plot()->overlay()->MarkerRect(after));
    EXPECT_TRUE((painted - allowed).isEmpty()) << painted.boundingRect().width();
    EXPECT_EQ(Surface()->Drawing().Size(), primitives);
    EXPECT_EQ(Surface()->Drawing().Generation(), generation);
}

TEST_F(PlotAnalysis, ArrowKeysStepTheMarkerSampleBySample) {
    DefineAndDraw(QStringLiteral("A^2"));
    Tool("miTrace");
    MoveTo(Plot(), 0.0, 0.0);
    const int from = Plot()->Traced()->sample;
    QTest::keyClick(Plot(), Qt::Key_Right);
    EXPECT_EQ(Plot()->Traced()->sample, from + 1);
    EXPECT_EQ(Plot()->Traced()->at.x, Record().XValues[from + 1]);
    EXPECT_EQ(Text("Label2"),
              platform::ToQString(u"Y=" + FormatDouble(Record().YValues[from + 1])));
    QTest::keyClick(Plot(), Qt::Key_Left);
    QTest::keyClick(Plot(), Qt::Key_Left);
    EXPECT_EQ(Plot()->Traced()->sample, from - 1);
    QTest::keyClick(Plot(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Plot()->Traced()->sample, from + 9);
    // Esc ends the trace, as the menu item would.
    QTest::keyClick(Plot(), Qt::Key_Escape);
    EXPECT_FALSE(Plot()->Tracing());
    EXPECT_FALSE(frame->tools()->checked(QStringLiteral("miTrace")));
    EXPECT_FALSE(Plot()->overlay()->Marker());
}

TEST_F(PlotAnalysis, TraceOnACurveTakesTheNearestSample) {
    Tool("miZJiZuo");  // polar: p(θ) = 2 is a circle of radius 2
    DefineAndDraw(QStringLiteral("2"));
    Tool("miTrace");
    MoveTo(Plot(), 0.1, 2.5);
    ASSERT_TRUE(Plot()->Traced());
    // The pointer is at about (0.1, 2.5): no sample of the circle lies nearer (the units are
    // square, so user distances order as screen distances do).
    const QPointF at(pointer.x(), -pointer.y());
    const auto distance = [&](int i) {
        return std::hypot(Record().XValues[i] - at.x(), Record().YValues[i] - at.y());
    };
    const int chosen = Plot()->Traced()->sample;
    for (int i = 0; i < Record().PointCount(); ++i)
        ASSERT_GE(distance(i), distance(chosen) - 1e-9) << i;
    EXPECT_NEAR(Record().YValues[chosen], 2.0, 0.01);
    EXPECT_TRUE(Text("Label1").startsWith(QStringLiteral("p=")));
}

TEST_F(PlotAnalysis, WheelZoomKeepsThePointUnderThePointerAndResamples) {
    DefineAndDraw(QStringLiteral("sin(A)"));
    const plotter::UserWindow before = Plot()->canvas().Window();
    const QPointF pixel(130.5, 90.25);
    const QPointF user = Surface()->FromPixel(pixel);
    Wheel(pixel, 1);
    const plotter::UserWindow after = Plot()->canvas().Window();
    EXPECT_NEAR(after.ScaleWidth, before.ScaleWidth / plotter::kZoomStep, 1e-12);
    EXPECT_NEAR(after.ScaleHeight, before.ScaleHeight / plotter::kZoomStep, 1e-12);
    EXPECT_NEAR(after.ScaleWidth / after.ScaleHeight, before.ScaleWidth / before.ScaleHeight,
                1e-12);  // square units stay square
    const QPointF still = Surface()->FromPixel(pixel);
    EXPECT_NEAR(still.x(), user.x(), 1e-12);
    EXPECT_NEAR(still.y(), user.y(), 1e-12);
    // The graph is sampled again over what is visible now, with its point count.
    EXPECT_EQ(Record().XStart, after.ScaleLeft);
    EXPECT_EQ(Record().XEnd, after.ScaleLeft + after.ScaleWidth);
    EXPECT_EQ(Record().PointCount(), 500);

    // Ctrl: only x; Ctrl+Shift: only y.
    Wheel(pixel, -2, Qt::ControlModifier);
    EXPECT_NEAR(Plot()->canvas().Window().ScaleWidth,
                after.ScaleWidth * plotter::kZoomStep * plotter::kZoomStep, 1e-12);
    EXPECT_EQ(Plot()->canvas().Window().ScaleHeight, after.ScaleHeight);
    Wheel(pixel, 1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(Plot()->canvas().Window().ScaleHeight, after.ScaleHeight / plotter::kZoomStep,
                1e-12);
    EXPECT_TRUE(TakeMessages().isEmpty());

    Tool("miEBuild");  // back to the standard system
    EXPECT_EQ(Plot()->canvas().Window(), before);
}

TEST_F(PlotAnalysis, MiddleDragPansAndTheLeftButtonKeepsItsModes) {
    DefineAndDraw(QStringLiteral("A"));
    const QPointF from(100, 100), to(160, 130);
    const QPointF held = Surface()->FromPixel(from);
    const plotter::UserWindow window0 = Plot()->canvas().Window();
    MouseAt(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    MouseAt(QEvent::MouseMove, QPointF(130, 110), Qt::NoButton, Qt::MiddleButton);
    MouseAt(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    // The pointer comes in single precision: the point held stays within that of the pointer.
    const QPointF now = Surface()->FromPixel(to);
    EXPECT_NEAR(now.x(), held.x(), 1e-5);
    EXPECT_NEAR(now.y(), held.y(), 1e-5);
    EXPECT_NE(Plot()->canvas().Window().ScaleLeft, window0.ScaleLeft);
    // A left-button drag changes no window unless a pointer mode is armed.
    const plotter::UserWindow window = Plot()->canvas().Window();
    MouseAt(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Plot()->canvas().Window(), window);
}

TEST_F(PlotAnalysis, PlusAndMinusZoomTheActiveWindowAndTheGuardHolds) {
    DefineAndDraw(QStringLiteral("A"));
    const plotter::UserWindow standard = Plot()->canvas().Window();
    QTest::keyClick(Plot(), Qt::Key_Plus);
    EXPECT_NEAR(Plot()->canvas().Window().ScaleWidth, standard.ScaleWidth / plotter::kZoomStep,
                1e-12);
    QTest::keyClick(Plot(), Qt::Key_Minus);
    QTest::keyClick(Plot(), Qt::Key_Minus);
    EXPECT_NEAR(Plot()->canvas().Window().ScaleHeight, standard.ScaleHeight * plotter::kZoomStep,
                1e-12);
    // Zoomed out until an edge would leave 16 bits: refused with the range message, unchanged.
    plotter::UserWindow last;
    QStringList shown;
    for (int i = 0; i < 80 && !shown.contains(platform::ToQString(plotter::kOutOfRangeMessage));
         ++i) {
        last = Plot()->canvas().Window();
        Tool("miZoomOut");
        shown = TakeMessages();
    }
    EXPECT_EQ(shown, (QStringList{platform::ToQString(plotter::kOutOfRangeMessage)}));
    EXPECT_EQ(Plot()->canvas().Window(), last);
    // And zoomed in until the window is too narrow for the drawing: refused too.
    Tool("miEBuild");
    shown.clear();
    for (int i = 0; i < 200 && shown.isEmpty(); ++i) {
        last = Plot()->canvas().Window();
        QTest::keyClick(Plot(), Qt::Key_Plus);
        shown = TakeMessages();
    }
    EXPECT_EQ(shown, (QStringList{platform::ToQString(plotter::kUnitTooSmall)}));
    EXPECT_EQ(Plot()->canvas().Window(), last);
    EXPECT_GT(last.ScaleHeight, 0.0);
}

TEST_F(PlotAnalysis, AnalysisMenuListsAndMarksAndAClickCopiesALine) {
    DefineAndDraw(QStringLiteral("A^3-3*A"));
    Tool("miAExtrema");
    ASSERT_NE(frame->analysisWindow(), nullptr);
    EXPECT_EQ(AnalysisLines(), (QStringList{"极大值 (-1, 2)", "极小值 (1, -2)"}));
    EXPECT_EQ(Plot()->overlay()->Marks().points.size(), 2u);
    Tool("miAZero");  // added below the extrema
    const QStringList lines = AnalysisLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QStringLiteral("零点 x=-1.73205080756888"));
    EXPECT_EQ(lines[3], QStringLiteral("零点 x=0"));
    EXPECT_EQ(Plot()->overlay()->Marks().points.size(), 5u);

    QListWidget* list = frame->analysisWindow()->list();
    const QRect row = list->visualItemRect(list->item(4));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1.73205080756888"));  // the x alone

    Tool("miAExtrema");  // again: replaces its own lines, keeps the others
    EXPECT_EQ(AnalysisLines().size(), 5);
    // Another function drawn: the lines and marks of this one go. With two functions the
    // command asks which one; an empty answer takes the selected one, the new function.
    DefineAndDraw(QStringLiteral("A"));
    EXPECT_TRUE(AnalysisLines().isEmpty());
    EXPECT_TRUE(Plot()->overlay()->Marks().IsEmpty());
    dialogs.QueueInput(QString());
    Tool("miAZero");
    EXPECT_EQ(AnalysisLines(), (QStringList{"零点 x=0"}));
    Tool("miAClear");
    EXPECT_TRUE(Plot()->overlay()->Marks().IsEmpty());
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(PlotAnalysis, EachInputBoxIsTitledAfterWhatItAsks) {
    DefineAndDraw(QStringLiteral("A^2"));
    dialogs.takeShown();
    dialogs.QueueInput(QStringLiteral("A+2"));
    Tool("miAIntersect");
    // The typed function is a curve of the window now: which one is asked first.
    dialogs.QueueInput(QString());
    dialogs.QueueInput(QStringLiteral("0"));
    dialogs.QueueInput(QStringLiteral("3"));
    Tool("miAIntegral");
    QStringList titles;
    for (const auto& shown : dialogs.takeShown()) {
        if (shown.kind == platform::ScriptedDialogs::Kind::Input) titles << shown.title;
    }
    EXPECT_EQ(titles, (QStringList{"另一函数", "选择函数", "定积分下限", "定积分上限"}));
}

// A curve whose values' texts grow too long to compute is not said to have no zero or no
// crossing: the engine's message says why, unless the point was found all the same.
TEST_F(PlotAnalysis, ValuesTooLongToComputeAreNotTakenForNoZero) {
    DefineAndDraw(QStringLiteral("(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)-1"));
    ASSERT_EQ(Curves().Count(), 1);
    TakeMessages();
    const QString tooLong = QStringLiteral("表达式代入后过长，无法计算");
    for (const char* key : {"miAZero", "miAIntersect"}) {
        SCOPED_TRACE(key);
        if (std::string_view(key) == "miAIntersect") dialogs.QueueInput(QStringLiteral("0"));
        Tool(key);
        const QStringList lines = AnalysisLines();
        EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QStringLiteral("可见范围内没有")))
            << lines.join(QLatin1Char('|')).toStdString();
        if (!lines.join(QLatin1Char('|')).contains(QStringLiteral("0.0833333333333"))) {
            EXPECT_EQ(TakeMessages(), QStringList{tooLong});
        }
    }
}

TEST_F(PlotAnalysis, IntersectionAndIntegralAskAndRefuseBadInput) {
    DefineAndDraw(QStringLiteral("A^2"));
    dialogs.QueueInput(QStringLiteral("A+2"));
    Tool("miAIntersect");
    EXPECT_EQ(AnalysisLines(), (QStringList{"交点 (-1, 1)", "交点 (2, 4)"}));
    // The typed function joined the window's curves; A^2 stays selected.
    ASSERT_EQ(Curves().Count(), 2);
    EXPECT_EQ(Curves().Selected()->record.FunExpr, u"A^2");

    // A second function that never evaluates, bounds in the wrong order or no numbers: a
    // message, and the list and marks stay.
    const plotter::PlotMarks marks = Plot()->overlay()->Marks();
    dialogs.QueueInput(QString());  // which curve: the selected one
    dialogs.QueueInput(QStringLiteral("ln(-1-A^2)"));
    Tool("miAIntersect");
    EXPECT_EQ(TakeMessages(), (QStringList{platform::ToQString(plotter::kSecondFails)}));
    dialogs.QueueInput(QString());
    dialogs.QueueInput(QStringLiteral("2"));
    dialogs.QueueInput(QStringLiteral("1"));
    Tool("miAIntegral");
    EXPECT_EQ(TakeMessages(), (QStringList{platform::ToQString(plotter::kBoundsOrder)}));
    dialogs.QueueInput(QString());
    dialogs.QueueInput(QStringLiteral("0"));
    dialogs.QueueInput(QStringLiteral("abc"));
    Tool("miAIntegral");
    EXPECT_TRUE(TakeMessages().contains(platform::ToQString(plotter::kBoundsNotNumbers)));
    EXPECT_EQ(AnalysisLines().size(), 2);
    EXPECT_EQ(Plot()->overlay()->Marks(), marks);

    dialogs.QueueInput(QString());
    dialogs.QueueInput(QStringLiteral("0"));
    dialogs.QueueInput(QStringLiteral("3"));
    Tool("miAIntegral");
    ASSERT_EQ(AnalysisLines().size(), 3);
    EXPECT_TRUE(AnalysisLines()[2].startsWith(QStringLiteral("∫[0, 3] f(A)dA=9  误差≈")))
        << AnalysisLines()[2].toStdString();
    EXPECT_FALSE(Plot()->overlay()->Marks().area.empty());

    // A pole between the bounds is reported, not integrated over.
    DefineAndDraw(QStringLiteral("tan(A)"));
    dialogs.QueueInput(QString());
    dialogs.QueueInput(QStringLiteral("1"));
    dialogs.QueueInput(QStringLiteral("2"));
    Tool("miAIntegral");
    const QStringList pole = TakeMessages();
    ASSERT_EQ(pole.size(), 1);
    EXPECT_TRUE(pole[0].contains(QStringLiteral("x≈1.57"))) << pole[0].toStdString();
}

TEST_F(PlotAnalysis, WithSeveralCurvesAnalysisAsksWhichAndTheOtherCurvesAreOffered) {
    DefineAndDraw(QStringLiteral("A^2-1"));
    DefineAndDraw(QStringLiteral("A+1"));
    dialogs.takeShown();
    // Curve 1 by its number: its zeros, and it becomes the selected one.
    dialogs.QueueInput(QStringLiteral("1"));
    Tool("miAZero");
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("1. Y= A^2-1")));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("（不输入则为第 2 个）")));
    EXPECT_EQ(AnalysisLines(), (QStringList{"零点 x=-1", "零点 x=1"}));
    EXPECT_EQ(Curves().SelectedIndex(), 0);
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^2-1"));
    // The marks and the result lines take the analysed curve's colour.
    EXPECT_EQ(Plot()->overlay()->Marks().colour, Curves().At(0).colour);
    EXPECT_EQ(frame->analysisWindow()->list()->item(0)->foreground().color(),
              plotter::ToQColor(Curves().At(0).colour));
    // A number that names no curve is refused.
    dialogs.QueueInput(QStringLiteral("7"));
    Tool("miAExtrema");
    EXPECT_EQ(TakeMessages(), QStringList{plotter::kNoSuchCurve});
    // The crossings with the window's other curve, chosen by its number: nothing is added.
    dialogs.QueueInput(QString());
    dialogs.QueueInput(QStringLiteral("2"));
    Tool("miAIntersect");
    const auto asked = dialogs.takeShown();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].text.contains(QStringLiteral("2. Y= A+1")));
    EXPECT_FALSE(asked[1].text.contains(QStringLiteral("1. Y= A^2-1")));  // not itself
    EXPECT_EQ(Curves().Count(), 2);
    const QStringList lines = AnalysisLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("交点 (-1, 0)"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("交点 (2, 3)"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(TakeMessages().isEmpty());
    // The prompt says a bare number names a curve; a constant in brackets is the function g = 3.
    EXPECT_TRUE(asked[1].text.contains(QStringLiteral("常数函数请加括号，如 (2)")));
    dialogs.QueueInput(QStringLiteral("1"));
    dialogs.QueueInput(QStringLiteral("(3)"));
    Tool("miAIntersect");
    dialogs.takeShown();
    EXPECT_EQ(AnalysisLines(), (QStringList{"交点 (-2, 3)", "交点 (2, 3)"}));
    EXPECT_TRUE(TakeMessages().isEmpty());
    // The typed function joined the window once; typed again it is not added a second time.
    ASSERT_EQ(Curves().Count(), 3);
    dialogs.QueueInput(QStringLiteral("1"));
    dialogs.QueueInput(QStringLiteral("(3)"));
    Tool("miAIntersect");
    EXPECT_EQ(Curves().Count(), 3);
    EXPECT_EQ(AnalysisLines(), (QStringList{"交点 (-2, 3)", "交点 (2, 3)"}));
}

TEST_F(PlotAnalysis, ValueTableFromItsPromptsCopiesTabSeparatedText) {
    DefineAndDraw(QStringLiteral("A^2"));
    for (const char* answer : {"-1", "1", "0.5"})
        dialogs.QueueInput(QString::fromLatin1(answer));
    Tool("miATable");
    plotter::ValueTableWindow* table = frame->valueTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->table()->model()->rowCount(), 5);
    EXPECT_EQ(table->table()->model()->index(1, 1).data().toString(), QStringLiteral("0.25"));
    QTest::mouseClick(table->findChild<QPushButton*>(QStringLiteral("cmdCopyTable")),
                      Qt::LeftButton);
    EXPECT_EQ(clipboard.Text(),
              QStringLiteral("x\tf(x)\r\n-1\t1\r\n-0.5\t0.25\r\n0\t0\r\n0.5\t0.25\r\n1\t1\r\n"));

    // Empty answers take the defaults from the visible range.
    for (int i = 0; i < 3; ++i)
        dialogs.QueueInput(QString());
    Tool("miATable");
    const plotter::UserWindow w = Plot()->canvas().Window();
    const plotter::TableRange range =
        plotter::DefaultTableRange(w.ScaleLeft, w.ScaleLeft + w.ScaleWidth);
    EXPECT_EQ(table->Rows().front().x, range.start);
    EXPECT_EQ(table->Rows().back().x, range.end);

    // A step of zero or one that gives too many rows: a message, the table as it was.
    const std::size_t rows = table->Rows().size();
    for (const char* step : {"0", "0.00001"}) {
        dialogs.QueueInput(QStringLiteral("0"));
        dialogs.QueueInput(QStringLiteral("1"));
        dialogs.QueueInput(QString::fromLatin1(step));
        Tool("miATable");
        EXPECT_EQ(TakeMessages().size(), 1) << step;
        EXPECT_EQ(table->Rows().size(), rows);
    }
}

TEST_F(PlotAnalysis, TheOverlayStaysOutOfSavedPicturesUntilMarked) {
    DefineAndDraw(QStringLiteral("sin(A)"));
    const QByteArray plain = SavedPicture(QStringLiteral("plain.png"));
    Tool("miAZero");
    Tool("miTrace");
    MoveTo(Plot(), 1.0, 0.0);
    ASSERT_TRUE(Plot()->overlay()->Marker());
    EXPECT_EQ(SavedPicture(QStringLiteral("overlaid.png")), plain);
    Tool("miAMark");
    EXPECT_NE(SavedPicture(QStringLiteral("marked.png")), plain);
}

TEST_F(PlotAnalysis, AnalysisAsksForACartesianGraph) {
    Tool("miAZero");
    EXPECT_EQ(TakeMessages(), (QStringList{platform::ToQString(plotter::kNoFunction)}));
    // A curve defined in polar coordinates is a polar curve, whatever the tool shows later.
    Tool("miZJiZuo");
    DefineAndDraw(QStringLiteral("A"));
    Tool("miZJiZuo");
    Tool("miAExtrema");
    EXPECT_EQ(TakeMessages(), (QStringList{platform::ToQString(plotter::kOnlyCartesian)}));
    EXPECT_EQ(frame->analysisWindow(), nullptr);
}

TEST_F(PlotAnalysis, AZeroThatIsAlsoTheAxisCrossingIsMarkedOnce) {
    DefineAndDraw(QStringLiteral("A^2-1"));
    Tool("miAZero");
    Tool("miAAxes");
    EXPECT_EQ(AnalysisLines().size(), 5);  // the list keeps both findings
    EXPECT_EQ(Plot()->overlay()->Marks().points.size(), 3u);
    Plot()->overlay()->repaint();  // the labels placed without a warning
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(PlotAnalysis, AClickCopiesTheNumbersAlone) {
    DefineAndDraw(QStringLiteral("A^2-2"));
    Tool("miAZero");
    Tool("miAExtrema");
    dialogs.QueueInput(QStringLiteral("0"));
    dialogs.QueueInput(QStringLiteral("3"));
    Tool("miAIntegral");
    QListWidget* list = frame->analysisWindow()->list();
    QStringList copied;
    for (int row = 0; row < list->count(); ++row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        copied << clipboard.Text();
    }
    EXPECT_EQ(AnalysisLines()[0], QStringLiteral("零点 x=-1.41421356237309"));
    EXPECT_EQ(copied, (QStringList{"-1.41421356237309", "1.41421356237309", "0\t-2", "3"}))
        << AnalysisLines().join(QLatin1Char('|')).toStdString();
}

TEST_F(PlotAnalysis, ResultWindowsAreNamedAndWorkByKeyboard) {
    DefineAndDraw(QStringLiteral("A^2-1"));
    Tool("miAZero");
    for (int i = 0; i < 3; ++i)
        dialogs.QueueInput(QString());
    Tool("miATable");
    for (QWidget* window : {static_cast<QWidget*>(frame->analysisWindow()),
                            static_cast<QWidget*>(frame->valueTable())}) {
        EXPECT_EQ(AccessibilityProblems(window), std::vector<std::string>())
            << window->objectName().toStdString();
    }
    // Enter on a line copies it; Esc closes each window.
    QListWidget* list = frame->analysisWindow()->list();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1"));  // the number alone
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(frame->analysisWindow()->isVisible());
    QTest::keyClick(frame->valueTable()->table(), Qt::Key_Escape);
    EXPECT_FALSE(frame->valueTable()->isVisible());
}

}  // namespace
}  // namespace quorvane::testing

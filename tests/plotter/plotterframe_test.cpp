#include "plotter/plotterframe.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "controls/progressstrip.h"
#include "plotter/canvas.h"
#include "plotter/renderer.h"
#include "tests/plotter/plotwindow_fixture.h"
#include "tests/support/accessibility.h"
#include "tests/support/fifo.h"

namespace quorvane::testing {
namespace {

using PlotterFrameTest = PlotterWindowTest;

// A menu's items as "caption key", separators as "—", submenus as "caption >".
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << QStringLiteral("—");
        } else if (action->menu() != nullptr) {
            items << action->text() + QStringLiteral(" >");
        } else if (!action->property("plotWindow").isValid()) {
            items << action->text() + QLatin1Char(' ') + action->objectName();
        }
    }
    return items;
}

QMenu* Menu(plotter::PlotterFrame& frame, const QString& title) {
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title) return action->menu();
    }
    return nullptr;
}

// The menus as the command table builds them: every item a tool of its own key with a caption,
// each key once, the axes submenu inside the settings menu; a few captions and places as designed.
TEST_F(PlotterFrameTest, MenusAsDesigned) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("函数图像"));
    QStringList titles;
    for (QAction* action : frame->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"文件(&F)", "编辑(&E)", "设置(&S)", "分析(&A)", "窗口(&W)",
                                   "帮助(&H)"}));

    QMenu* axes = frame->findChild<QMenu*>(QStringLiteral("ZuoBiao"));
    ASSERT_NE(axes, nullptr);
    QStringList keys;
    for (QMenu* menu :
         {Menu(*frame, "文件(&F)"), Menu(*frame, "编辑(&E)"), Menu(*frame, "设置(&S)"), axes,
          Menu(*frame, "分析(&A)"), Menu(*frame, "窗口(&W)"), Menu(*frame, "帮助(&H)")}) {
        ASSERT_NE(menu, nullptr);
        for (const QString& item : Items(menu)) {
            if (item == QStringLiteral("—") || item.endsWith(QStringLiteral(" >"))) continue;
            const QString key = item.section(QLatin1Char(' '), -1);
            SCOPED_TRACE(key.toStdString());
            EXPECT_TRUE(key.startsWith(QStringLiteral("mi")));
            EXPECT_FALSE(item.section(QLatin1Char(' '), 0, -2).trimmed().isEmpty());
            ASSERT_NE(frame->tools()->tool(key), nullptr);
            EXPECT_FALSE(keys.contains(key));
            keys << key;
        }
    }
    // Every command is in a menu but miWArrangeIcons, which the frame has as a tool only.
    QStringList commands;
    for (const QAction* action : frame->findChildren<QAction*>()) {
        const QString key = action->objectName();
        if (key.startsWith(QStringLiteral("mi")) && !commands.contains(key)) commands << key;
    }
    keys << QStringLiteral("miWArrangeIcons");
    keys.sort();
    commands.sort();
    EXPECT_EQ(keys, commands);

    const QStringList file = Items(Menu(*frame, "文件(&F)"));
    EXPECT_EQ(file.first(), QStringLiteral("新建文件 miFNew"));
    EXPECT_EQ(file.last(), QStringLiteral("退出 miFExit"));
    EXPECT_EQ(file.value(file.size() - 2), QStringLiteral("—"));
    EXPECT_TRUE(Items(Menu(*frame, "设置(&S)")).contains(QStringLiteral("坐标系设置 >")));
    EXPECT_TRUE(Items(axes).contains(QStringLiteral("使用极坐标系  miZJiZuo")));
    EXPECT_EQ(Items(Menu(*frame, "分析(&A)")).first(), QStringLiteral("零点 miAZero"));
    EXPECT_TRUE(Items(Menu(*frame, "设置(&S)")).contains(QStringLiteral("跟踪 miTrace")));
    EXPECT_EQ(Items(Menu(*frame, "帮助(&H)")), (QStringList{"帮助 miHHelp", "关于... miHAbout"}));

    platform::Tools* tools = frame->tools();
    EXPECT_TRUE(tools->tool(QStringLiteral("miZXY"))->isCheckable());
    EXPECT_TRUE(tools->checked(QStringLiteral("miZXY")));
    EXPECT_FALSE(tools->checked(QStringLiteral("miZJiZuo")));
    tools->click(QStringLiteral("miZJiZuo"));
    tools->click(QStringLiteral("miZXY"));
    EXPECT_TRUE(state.PolarCoordinates);
    EXPECT_FALSE(state.EqualUnits);
    EXPECT_TRUE(tools->checked(QStringLiteral("miZJiZuo")));
    EXPECT_FALSE(tools->checked(QStringLiteral("miZXY")));
}

TEST_F(PlotterFrameTest, NewWindowsTakeTheFirstFreeTitle) {
    Tool("miWNew");
    Tool("miWNew");
    auto titles = [this] {
        QStringList shown;
        for (const plotter::PlotWindow* plot : frame->PlotWindows()) {
            shown << plot->windowTitle();
            EXPECT_EQ(plot->parentWidget()->accessibleName(), plot->windowTitle());
        }
        return shown;
    };
    EXPECT_EQ(titles(), (QStringList{"新函数", "新函数 2", "新函数 3"}));
    frame->PlotWindows()[1]->parentWidget()->close();
    Tool("miWNew");
    EXPECT_EQ(titles(), (QStringList{"新函数", "新函数 3", "新函数 2"}));
}

// Too narrow for the band (a small screen at scale factor 2): two rows, no tool behind "»"; wide
// again: one row in the first order.
TEST_F(PlotterFrameTest, ANarrowFrameShowsEveryToolOfTheBandInTwoRows) {
    QToolBar* band = frame->findChild<QToolBar*>(QStringLiteral("barStandard"));
    ASSERT_NE(band, nullptr);
    // The band as it reads now, in one row or two (the test screen is small).
    auto tools = [this, band] {
        QList<QAction*> all = band->actions();
        if (auto* more = frame->findChild<QToolBar*>(QStringLiteral("barStandardMore")))
            all += more->actions();
        return all;
    };
    const QList<QAction*> order = tools();
    int width = 0;
    for (QAction* tool : order)
        width += band->widgetForAction(tool) != nullptr
                     ? band->widgetForAction(tool)->sizeHint().width()
                     : frame->findChild<QToolBar*>(QStringLiteral("barStandardMore"))
                           ->widgetForAction(tool)
                           ->sizeHint()
                           .width();
    auto hidden = [this] {
        QStringList behind;
        for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
            for (QAction* tool : bar->actions()) {
                QWidget* shown = bar->widgetForAction(tool);
                if (shown != nullptr && !tool->isSeparator() && !shown->isVisible())
                    behind << tool->objectName();
            }
        }
        return behind;
    };
    for (const int wide : {width * 2 / 3, width + 200, width * 3 / 5}) {
        frame->resize(wide, 600);
        QApplication::processEvents();
        EXPECT_EQ(hidden(), QStringList{}) << frame->width();
        EXPECT_EQ(tools(), order) << frame->width();
        QToolBar* more = frame->findChild<QToolBar*>(QStringLiteral("barStandardMore"));
        const bool two = more != nullptr && !more->actions().isEmpty();
        EXPECT_EQ(two, frame->width() < width + 48) << frame->width();
        if (two) {
            EXPECT_GT(more->y(), band->y());  // the second row under the first
        }
    }
}

// Resized narrow, a window's picture is drawn again for its new size (its labels measured for
// it): the same picture as the same steps give in a window of that size.
TEST_F(PlotterFrameTest, AResizedWindowDrawsItsLabelsForTheNewSize) {
    DefineAndDraw(QStringLiteral("sin(A)"));
    Tool("miEDrawpipoint");
    plotter::PlotWindow* first = Plot();
    first->parentWidget()->resize(300, 330);
    QApplication::processEvents();
    const QImage resized = first->surface()->Image();

    Tool("miWNew");
    plotter::PlotWindow* second = Plot();
    ASSERT_NE(second, first);
    second->parentWidget()->resize(300, 330);
    QApplication::processEvents();
    ASSERT_EQ(second->surface()->size(), first->surface()->size());
    second->ApplyWindow(first->canvas().Window());
    second->curves() = first->curves();
    second->DrawCurves();
    Tool("miEDrawpipoint");
    EXPECT_EQ(resized, second->surface()->Image());

    // Something drawn into the picture from outside (marks): the picture is kept as it is.
    Tool("miAZero");
    Tool("miAMark");
    const std::size_t drawn = second->surface()->Drawing().Size();
    second->parentWidget()->resize(420, 360);
    QApplication::processEvents();
    EXPECT_EQ(second->surface()->Drawing().Size(), drawn);
}

TEST_F(PlotterFrameTest, WindowMenuListsThePlotWindows) {
    Tool("miWNew");
    QMenu* windows = Menu(*frame, "窗口(&W)");
    emit windows->aboutToShow();
    QStringList listed;
    for (QAction* action : windows->actions()) {
        if (action->property("plotWindow").isValid()) listed << action->text();
    }
    // Two windows are never titled alike.
    EXPECT_EQ(listed, (QStringList{"&1 新函数", "&2 新函数 2"}));
    for (QAction* action : windows->actions()) {
        if (action->text() == QStringLiteral("&1 新函数")) action->trigger();
    }
    EXPECT_EQ(Plot(), frame->PlotWindows().first());
    emit windows->aboutToShow();  // rebuilt, not added again
    int entries = 0;
    for (QAction* action : windows->actions())
        entries += action->property("plotWindow").isValid() ? 1 : 0;
    EXPECT_EQ(entries, 2);
}

TEST_F(PlotterFrameTest, ToolbarInItsOrderWithTipsAndTheTwoDropDowns) {
    QToolBar* bar = frame->findChild<QToolBar*>(QStringLiteral("barStandard"));
    ASSERT_NE(bar, nullptr);
    // In one row, or two where the screen is too narrow for one.
    QStringList order;
    for (QToolBar* row : {bar, frame->findChild<QToolBar*>(QStringLiteral("barStandardMore"))}) {
        if (row == nullptr) continue;
        for (QAction* action : row->actions()) {
            if (auto* button = qobject_cast<QToolButton*>(row->widgetForAction(action));
                button != nullptr && button->menu() != nullptr && action->objectName().isEmpty()) {
                order << button->text();
            } else {
                order << action->objectName();
            }
        }
    }
    EXPECT_EQ(order, (QStringList{"miFNew", "miFOpen", "miFSave", "miFPrint", "miECut", "miECopy",
                                  "miEBuild", "坐标系设置", "颜色设置", "miENewfun", "miERefun",
                                  "miEClear", "miRedraw", "miEViewWeb", "miHHelp", "miTrace"}));
    platform::Tools* tools = frame->tools();
    EXPECT_EQ(tools->tool(QStringLiteral("miEViewWeb"))->iconText(),
              QStringLiteral("显示坐标系网格"));
    EXPECT_EQ(tools->tool(QStringLiteral("miRedraw"))->toolTip(),
              QStringLiteral("重回当前函数图像"));
    EXPECT_EQ(tools->tool(QStringLiteral("miFExit"))->toolTip(),
              QStringLiteral("关闭所有函数文件并退出"));
    auto* colours = frame->findChild<QToolButton*>(QStringLiteral("barColour"));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->toolTip(), QStringLiteral("各种颜色属性设定"));
    EXPECT_EQ(frame->statusBar()->findChildren<QLabel*>().size(), 3);
}

TEST_F(PlotterFrameTest, StartsWithOnePlotWindowInTheStandardSystem) {
    ASSERT_EQ(frame->PlotWindows().size(), 1);
    EXPECT_EQ(Plot()->windowTitle(), QStringLiteral("新函数"));
    const plotter::UserWindow window = Plot()->canvas().Window();
    EXPECT_DOUBLE_EQ(window.ScaleHeight, 10);
    EXPECT_DOUBLE_EQ(window.ScaleTop, -5);
    EXPECT_NEAR(window.ScaleWidth / window.ScaleHeight,
                double(Surface()->width()) / Surface()->height(), 1e-9);
    Tool("miFNew");
    ASSERT_EQ(frame->PlotWindows().size(), 2);
    EXPECT_EQ(Plot(), frame->PlotWindows().last());
    EXPECT_DOUBLE_EQ(Plot()->canvas().Window().ScaleHeight, 10);
}

TEST_F(PlotterFrameTest, AFrameOpenedAgainKeepsTheRecordAndStartsWithDefaultSettings) {
    DefineAndDraw(QStringLiteral("A"));
    dialogs.QueueColour(QColor(0, 0, 0));
    Tool("miEFunColor");
    Tool("miZJiZuo");
    Tool("miZSetX");
    const plotter::PlotFunction record = Record();
    frame.reset();
    frame = std::make_unique<plotter::PlotterFrame>(
        plotter::PlotterContext{scripted.services, evaluator, messages, state, nullptr, nullptr});
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(state.Colours.FunctionColour, plotter::Rgb(255, 0, 0));
    EXPECT_FALSE(state.PolarCoordinates);
    EXPECT_FALSE(state.Modes.SettingXUnit);
    EXPECT_FALSE(frame->tools()->checked(QStringLiteral("miZJiZuo")));
}

// After a wheel zoom, "建立坐标系" gives the picture of a fresh standard system (nothing of the
// zoomed one left over), and a redraw then samples the curve over what is visible.
TEST_F(PlotterFrameTest, BuildingTheStandardSystemClearsTheOldPictureAndARedrawSamplesItsRange) {
    const QImage fresh = Surface()->Image();
    const plotter::UserWindow standard = Plot()->canvas().Window();
    DefineAndDraw(QStringLiteral("A^2/4-2"));
    const QPointF pixel(140, 100);
    QWheelEvent wheel(pixel, Surface()->mapToGlobal(pixel), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Surface(), &wheel);
    ASSERT_NE(Plot()->canvas().Window(), standard);
    Tool("miEClear");
    Tool("miEBuild");
    EXPECT_EQ(Plot()->canvas().Window(), standard);
    EXPECT_EQ(Surface()->Image(), fresh);
    Tool("miRedraw");
    EXPECT_DOUBLE_EQ(Record().XStart, standard.ScaleLeft);
    EXPECT_NEAR(Record().XEnd, standard.ScaleLeft + standard.ScaleWidth, 1e-9);
    // Without the clearing first, too.
    QApplication::sendEvent(Surface(), &wheel);
    Tool("miEBuild");
    EXPECT_EQ(Surface()->Image(), fresh);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(PlotterFrameTest, CustomWindowKeepsWhatWasAppliedBeforeAFailure) {
    const plotter::UserWindow before = Plot()->canvas().Window();
    for (const char* answer : {"30", "", "2*3", "5"})
        dialogs.QueueInput(QString::fromLatin1(answer));
    Tool("miEHighBuild");
    EXPECT_EQ(Plot()->canvas().Window(), (plotter::UserWindow{6, -5, 30, before.ScaleHeight}));
    EXPECT_EQ(dialogs.takeShown().size(), 4u);

    DefineAndDraw(QStringLiteral("A"));
    const QImage drawn = Surface()->Image();
    for (const char* answer : {"12", "1/0"})
        dialogs.QueueInput(QString::fromLatin1(answer));
    Tool("miEHighBuild");
    EXPECT_EQ(TakeMessages().value(0), QStringLiteral("除数为零"));  // the evaluator's own
    EXPECT_DOUBLE_EQ(Plot()->canvas().Window().ScaleWidth, 12);      // applied, not redrawn
    EXPECT_EQ(Surface()->Image(), drawn);
}

TEST_F(PlotterFrameTest, ShiftsMoveTheSystemAndAnEmptyAnswerDoesNothing) {
    const plotter::UserWindow before = Plot()->canvas().Window();
    dialogs.QueueInput(QStringLiteral("1+1"));
    Tool("miZup");
    dialogs.QueueInput(QStringLiteral("-3"));
    Tool("miZleft");
    dialogs.QueueInput(QString());
    Tool("miZup");
    const plotter::UserWindow after = Plot()->canvas().Window();
    EXPECT_DOUBLE_EQ(after.ScaleTop, before.ScaleTop + 2);
    EXPECT_DOUBLE_EQ(after.ScaleLeft, before.ScaleLeft - 3);
    const auto prompts = dialogs.takeShown();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].text,
              QStringLiteral("请输入坐标系的上移量，负值为下移，可以输入表达式。"));
    EXPECT_EQ(prompts[1].text,
              QStringLiteral("请输入坐标系的左移量，负值为右移，可以输入表达式。"));
}

TEST_F(PlotterFrameTest, ResizingAnotherWindowLaysOutItAndTheActiveOne) {
    plotter::PlotWindow* first = Plot();
    Tool("miWNew");
    plotter::PlotWindow* active = Plot();
    ASSERT_NE(first, active);
    first->parentWidget()->resize(420, 330);
    QApplication::processEvents();
    EXPECT_EQ(first->strip()->width(), first->width());
    EXPECT_EQ(first->surface()->width(), first->width());
    EXPECT_EQ(active->strip()->width(), active->width());
    EXPECT_EQ(Plot(), active);
}

class PlotterFiles : public PlotterFrameTest {
  protected:
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

TEST_F(PlotterFiles, SaveThenOpenIntoAnotherWindowGivesTheSameWindowAndGraph) {
    DefineAndDraw(QStringLiteral("A^2/4-2"));
    dialogs.QueueInput(QStringLiteral("1.5"));
    Tool("miZup");  // a window of its own
    // The shift cleared the picture: draw the graph again.
    Tool("miRedraw");
    const plotter::UserWindow saved = Plot()->canvas().Window();
    const QImage first = Surface()->Image();

    dialogs.QueueSaveFile(Path("parabola"));
    Tool("miFSave");
    EXPECT_TRUE(QFile::exists(Path("parabola.FUN")));
    EXPECT_EQ(platform::ToQString(state.FunFileName), Path("parabola.FUN"));
    // A window is titled after its function file once it has one.
    plotter::PlotWindow* savedIn = Plot();
    EXPECT_EQ(savedIn->parentWidget()->windowTitle(), QStringLiteral("parabola.FUN"));
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 2u);  // the input box and the save dialog
    EXPECT_EQ(shown[1].text, QStringLiteral("/opt/quorvane/fun1.FUN"));
    EXPECT_EQ(
        shown[1].filter,
        QStringLiteral("函数文件(*.FUN)|*.FUN;*.fun|多函数图像文件(*.qvplot)|*.qvplot;*.QVPLOT|"));

    const plotter::PlotFunction record = savedIn->SelectedRecord();
    Tool("miFNew");
    EXPECT_EQ(Plot()->parentWidget()->windowTitle(), QStringLiteral("新函数"));
    EXPECT_TRUE(Curves().Empty());  // a new window starts without curves
    dialogs.QueueOpenFile(Path("parabola.FUN"));
    Tool("miFOpen");
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_NE(Plot(), savedIn);
    EXPECT_EQ(Plot()->parentWidget()->windowTitle(), QStringLiteral("parabola.FUN"));
    const plotter::UserWindow opened = Plot()->canvas().Window();
    EXPECT_FLOAT_EQ(float(opened.ScaleLeft), float(saved.ScaleLeft));
    EXPECT_FLOAT_EQ(float(opened.ScaleTop), float(saved.ScaleTop));
    EXPECT_FLOAT_EQ(float(opened.ScaleWidth), float(saved.ScaleWidth));
    EXPECT_FLOAT_EQ(float(opened.ScaleHeight), float(saved.ScaleHeight));
    EXPECT_EQ(Record().PointCount(), record.PointCount());
    EXPECT_EQ(Text("labfunname"), QStringLiteral("Y= A^2/4-2"));
    const QImage second = Surface()->Image();
    ASSERT_EQ(first.size(), second.size());
    const QColor red(255, 0, 0);
    EXPECT_GT(CountColour(second, red), 100);
    const int tolerance = CountColour(first, red) / 50;
    EXPECT_NEAR(CountColour(second, red), CountColour(first, red), tolerance);
}

TEST_F(PlotterFiles, AFunctionFileLeavesASetOfPointsOut) {
    DefineAndDraw(QStringLiteral("A^2/4-2"));
    dialogs.QueueSaveFile(Path("alone.FUN"));
    Tool("miFSave");
    plotter::Curve points;
    points.kind = plotter::FunctionKind::Points;
    points.record.Resize(2);
    points.record.XValues[0] = 1;
    points.record.YValues[0] = 2;
    Plot()->curves().Add(points);  // and selected
    Plot()->CurvesChanged();
    dialogs.QueueSaveFile(Path("beside.FUN"));
    Tool("miFSaveAs");
    dialogs.takeShown();
    QFile alone(Path("alone.FUN")), beside(Path("beside.FUN"));
    ASSERT_TRUE(alone.open(QIODevice::ReadOnly));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly));
    EXPECT_GT(alone.size(), 0);
    EXPECT_EQ(beside.readAll(), alone.readAll());
    EXPECT_FALSE(QFile::exists(Path("beside.FUN.qvplot")));
}

TEST_F(PlotterFiles, DialogsStartInTheFolderLastUsedAlsoInTheNextRun) {
    QTemporaryDir settings;
    const QString kept = settings.filePath(QStringLiteral("settings.ini"));
    scripted.services.folders->KeepIn(kept);
    DefineAndDraw(QStringLiteral("A"));
    dialogs.QueueSaveFile(Path("one.FUN"));
    Tool("miFSave");
    dialogs.QueueSaveFile(std::nullopt);
    Tool("miFPicsave");
    dialogs.QueueOpenFile(std::nullopt);
    Tool("miFOpen");
    const auto shown = dialogs.takeShown();
    ASSERT_EQ(shown.size(), 3u);
    // The first time where the program lives; then where the function file went.
    EXPECT_EQ(shown[0].text, QStringLiteral("/opt/quorvane/fun1.FUN"));
    EXPECT_EQ(shown[1].text, Path("fun1.bmp"));
    EXPECT_EQ(shown[2].text, Path("fun1.FUN"));
    // The next run starts there too.
    platform::FileFolders nextRun;
    nextRun.KeepIn(kept);
    EXPECT_EQ(nextRun.StartPath(QStringLiteral("/opt/quorvane/fun1.FUN")), Path("fun1.FUN"));
}

TEST_F(PlotterFiles, SaveAsAlwaysAsksAndACancelledOneLeavesNoName) {
    DefineAndDraw(QStringLiteral("A"));
    dialogs.QueueSaveFile(Path("one.FUN"));
    Tool("miFSave");
    Tool("miFSave");  // no dialog: the name is known
    EXPECT_EQ(dialogs.takeShown().size(), 1u);

    dialogs.QueueSaveFile(std::nullopt);
    Tool("miFSaveAs");
    EXPECT_TRUE(state.FunFileName.empty());
    dialogs.QueueSaveFile(Path("two.fun"));
    Tool("miFSave");
    EXPECT_EQ(dialogs.takeShown().size(), 2u);
    EXPECT_TRUE(QFile::exists(Path("two.fun")));  // a typed extension is kept as typed
}

TEST_F(PlotterFiles, OpenCancelledOrBrokenChangesNothing) {
    DefineAndDraw(QStringLiteral("A"));
    const plotter::PlotFunction record = Record();
    const plotter::UserWindow window = Plot()->canvas().Window();
    dialogs.QueueOpenFile(std::nullopt);
    Tool("miFOpen");
    EXPECT_TRUE(TakeMessages().isEmpty());  // a cancel is no failure
    QFile broken(Path("broken.FUN"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("20\r\n10\r\n-5\r\n");
    broken.close();
    dialogs.QueueOpenFile(Path("broken.FUN"));
    Tool("miFOpen");
    const auto shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& dialog : shown)
        EXPECT_EQ(dialog.window, frame.get());  // over the frame, not the calculator
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("读取失败！")});
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(Plot()->canvas().Window(), window);
}

TEST_F(PlotterFiles, PictureAsBitmapByDefaultOrPngAndSvgByExtension) {
    DefineAndDraw(QStringLiteral("A"));
    for (const char* name : {"plain", "picture.png", "picture.svg", "picture.BMP"}) {
        dialogs.QueueSaveFile(Path(name));
        Tool("miFPicsave");
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
    QFile bmp(Path("plain.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    EXPECT_EQ(bmp.read(2), QByteArray("BM"));
    QFile png(Path("picture.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(png.read(4), QByteArray("\x89PNG"));
    QFile svg(Path("picture.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    EXPECT_TRUE(QFile::exists(Path("picture.BMP")));
    dialogs.QueueSaveFile(std::nullopt);  // cancelled: nothing, silently
    Tool("miFPicsave");
    EXPECT_TRUE(TakeMessages().isEmpty());
    dialogs.QueueSaveFile(Path("no/such/folder/picture.png"));
    Tool("miFPicsave");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("保存失败！")});
}

TEST_F(PlotterFiles, APipeOrDeviceIsWrittenInPlaceNeverReplaced) {
    DefineAndDraw(QStringLiteral("A"));
    {
        testing::DrainedFifo picture(Path("pipe.png").toStdString());
        testing::DrainedFifo function(Path("pipe.FUN").toStdString());
        dialogs.QueueSaveFile(Path("pipe.png"));
        Tool("miFPicsave");
        dialogs.QueueSaveFile(Path("pipe.FUN"));
        Tool("miFSave");
        EXPECT_TRUE(TakeMessages().isEmpty());
        EXPECT_TRUE(picture.Finish().starts_with("\x89PNG"));
        EXPECT_TRUE(function.Finish().ends_with("\r\n"));
        EXPECT_TRUE(picture.StillAPipe());
        EXPECT_TRUE(function.StillAPipe());
    }
    // A device that takes nothing: the save fails, and the link still leads to the device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Path("full.png")));
    dialogs.QueueSaveFile(Path("full.png"));
    Tool("miFPicsave");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("保存失败！")});
    EXPECT_TRUE(QFileInfo(Path("full.png")).isSymLink());
}

TEST_F(PlotterFrameTest, MovedCopyInTheDerivedColourNeverChangesTheRecord) {
    DefineAndDraw(QStringLiteral("A"));
    const plotter::PlotFunction record = Record();
    const QColor magenta(255, 0, 255);
    ASSERT_EQ(CountColour(Surface()->Image(), magenta), 0);

    dialogs.QueueInput(QStringLiteral("1"));
    dialogs.QueueInput(QString());  // cancelled at the second prompt
    Tool("miEfunMove");
    EXPECT_EQ(CountColour(Surface()->Image(), magenta), 0);

    dialogs.QueueInput(QStringLiteral("1"));
    dialogs.QueueInput(QStringLiteral("1+1"));
    Tool("miEfunMove");
    const auto prompts = dialogs.takeShown();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].text, plotter::kMoveUpPrompt);
    EXPECT_EQ(prompts[1].text, plotter::kMoveLeftPrompt);
    const QImage moved = Surface()->Image();
    EXPECT_GT(CountColour(moved, magenta), 100);
    // y = x moved up 1 and left 2 is y = x + 3: it passes through (0, 3).
    const QPointF onCopy = Surface()->ToPixel(QPointF(0, -3));
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            found |= Near(moved.pixelColor(int(onCopy.x()) + dx, int(onCopy.y()) + dy), magenta);
    EXPECT_TRUE(found);
    EXPECT_EQ(Record(), record);

    dialogs.QueueInput(QStringLiteral("abc"));
    Tool("miEfunMove");
    const QStringList shown = TakeMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("移动函数图像失败！"));
    dialogs.QueueInput(QStringLiteral("1E+308"));
    dialogs.QueueInput(QStringLiteral("0"));
    Record().YValues[0] = 1E+308;
    Tool("miEfunMove");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("移动函数图像失败！")});
}

TEST_F(PlotterFrameTest, TheTwoTilingsDiffer) {
    Tool("miWNew");
    Tool("miWNew");
    const auto geometries = [this] {
        QList<QRect> rects;
        for (QMdiSubWindow* sub : frame->area()->subWindowList())
            rects << sub->geometry();
        return rects;
    };
    Tool("miWTileH");
    const QList<QRect> horizontal = geometries();
    Tool("miWTileV");
    const QList<QRect> vertical = geometries();
    EXPECT_NE(horizontal, vertical);
    for (const QRect& r : horizontal) {
        EXPECT_EQ(r.width(), frame->area()->viewport()->width());
    }
    for (const QRect& r : vertical) {
        EXPECT_EQ(r.height(), frame->area()->viewport()->height());
    }
    Tool("miWCascade");
    EXPECT_NE(geometries(), vertical);
    // Ten windows still cascade at a size a graph can be read at, inside the frame.
    for (int i = 0; i < 7; ++i)
        Tool("miWNew");
    Tool("miWCascade");
    const QSize room = frame->area()->viewport()->size();
    const QList<QRect> cascade = geometries();
    ASSERT_EQ(cascade.size(), 10);
    for (const QRect& r : cascade) {
        EXPECT_GE(r.width(), room.width() * 2 / 3);
        EXPECT_GE(r.height(), room.height() * 2 / 3);
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(r));
    }
    EXPECT_EQ(frame->area()->activeSubWindow()->geometry(), cascade.back());
}

TEST_F(PlotterFrameTest, NewWindowsOpenInsideTheFrame) {
    for (int i = 0; i < 6; ++i)
        Tool("miWNew");
    const QRect room(QPoint(0, 0), frame->area()->viewport()->size());
    for (QMdiSubWindow* sub : frame->area()->subWindowList())
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y();
}

TEST_F(PlotterFrameTest, TheFrameFitsTheScreenAndItsToolBand) {
    const QSize available = frame->screen()->availableGeometry().size();
    EXPECT_LE(frame->width(), available.width());
    EXPECT_LE(frame->height(), available.height());
    int band = 0;
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        band += bar->sizeHint().width();
    if (band + 24 <= available.width() - 16) {
        // Every tool of the band shows: none is behind "»".
        for (QToolButton* more :
             frame->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(more->isVisible());
    }
    Tool("miENewfun");
    ASSERT_NE(frame->definitionDialog(), nullptr);
    EXPECT_LE(frame->definitionDialog()->height(), available.height());
}

TEST_F(PlotterFrameTest, ArrangeIconsPutsMinimisedWindowsAlongTheBottom) {
    Tool("miWNew");
    Tool("miWNew");
    const QList<QMdiSubWindow*> subs = frame->area()->subWindowList();
    subs[0]->showMinimized();
    subs[2]->showMinimized();
    Tool("miWArrangeIcons");
    const int bottom = frame->area()->viewport()->height();
    EXPECT_EQ(subs[0]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subs[2]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subs[0]->x(), 0);
    EXPECT_EQ(subs[2]->x(), subs[0]->width());
}

TEST_F(PlotterFrameTest, WithoutAPlotWindowCommandsDoNothing) {
    frame->area()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_EQ(Plot(), nullptr);
    // Colour settings do not need a window; everything else stays silent.
    for (int i = 0; i < 5; ++i)
        dialogs.QueueColour(QColor(1, 2, 3));
    for (const char* key :
         {"miFOpen",      "miFSave",      "miFSaveAs",    "miFPicsave",     "miFPrint",
          "miEBuild",     "miEHighBuild", "miEfunMove",   "miEDrawpipoint", "miECut",
          "miECopy",      "miEClear",     "miEClearFun",  "miRedraw",       "miEFunColor",
          "miSXYColor",   "miSNewColor",  "miSkeduColor", "miSWebcolor",    "miEViewWeb",
          "miEDrawpiweb", "miZSetYuan",   "miZSetX",      "miZSetY",        "miZup",
          "miZleft",      "miWTileH",     "miWTileV",     "miWCascade",     "miWArrangeIcons",
          "noSuchKey"})
        Tool(key);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_FALSE(state.Modes.SettingXUnit);
    EXPECT_EQ(state.Colours.GridColour, plotter::Rgb(1, 2, 3));

    Tool("miENewfun");
    ClickButton(frame->definitionDialog(), "Command1");
    EXPECT_EQ(TakeMessages(), QStringList{plotter::kNoPlotWindow});
}

TEST_F(PlotterFrameTest, CancelledColourDialogKeepsTheColour) {
    dialogs.QueueColour(std::nullopt);
    Tool("miEFunColor");
    EXPECT_EQ(state.Colours.FunctionColour, plotter::Rgb(255, 0, 0));
    dialogs.QueueColour(QColor(0, 128, 255));
    Tool("miEFunColor");
    EXPECT_EQ(state.Colours.FunctionColour, plotter::Rgb(0, 128, 255));
    EXPECT_EQ(dialogs.takeShown().front().text, QStringLiteral("#ff0000"));
}

TEST_F(PlotterFrameTest, ClipboardGetsThePictureAndCutClearsIt) {
    DefineAndDraw(QStringLiteral("A"));
    Tool("miECopy");
    const QImage copied = clipboard.Image();
    EXPECT_GT(CountColour(copied, QColor(255, 0, 0)), 100);
    Tool("miECut");
    EXPECT_FALSE(clipboard.Image().isNull());
    EXPECT_EQ(CountColour(Surface()->Image(), QColor(255, 0, 0)), 0);
    Tool("miRedraw");
    EXPECT_GT(CountColour(Surface()->Image(), QColor(255, 0, 0)), 100);
    Tool("miEClearFun");
    EXPECT_EQ(CountColour(Surface()->Image(), QColor(255, 0, 0)), 0);
}

TEST_F(PlotterFrameTest, PrintsOnThePrinterAndSaysWhenItCannot) {
    DefineAndDraw(QStringLiteral("A"));
    Tool("miFPrint");
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(QFile::exists(scripted.printFolder.filePath(QStringLiteral("print.pdf"))));

    platform::QtPrinter nowhere(QStringLiteral("/nonexistent/folder/print.pdf"));
    platform::Services services{dialogs, clipboard, desktop, nowhere, QStringLiteral("/opt/q")};
    plotter::PlotterFrame other({services, evaluator, messages, state, nullptr, nullptr});
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.ToolClick(QStringLiteral("miFPrint"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("打印失败！")});
}

TEST_F(PlotterFrameTest, HelpAboutAndExit) {
    Tool("miHHelp");
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(QStringLiteral("/opt/quorvane/readme.htm")));
    Tool("miHAbout");
    EXPECT_EQ(aboutShown, 1);
    Tool("miFExit");
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(PlotterFrameTest, TheUsualShortcutsRunTheirCommands) {
    const std::pair<const char*, const char*> shortcuts[] = {{"miFNew", "Ctrl+N"},
                                                             {"miFOpen", "Ctrl+O"},
                                                             {"miFSave", "Ctrl+S"},
                                                             {"miFPrint", "Ctrl+P"},
                                                             {"miECopy", "Ctrl+C"}};
    for (const auto& [key, sequence] : shortcuts)
        EXPECT_EQ(frame->tools()->tool(QString::fromLatin1(key))->shortcut(),
                  QKeySequence(QString::fromLatin1(sequence)))
            << key;
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const qsizetype windows = frame->area()->subWindowList().size();
    QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(frame->area()->subWindowList().size(), windows + 1);
}

TEST_F(PlotterFrameTest, EveryControlIsNamedAndUsable) {
    EXPECT_EQ(AccessibilityProblems(frame.get()), std::vector<std::string>());
    Tool("miENewfun");
    EXPECT_EQ(AccessibilityProblems(frame->definitionDialog()), std::vector<std::string>());
}

}  // namespace
}  // namespace quorvane::testing

// Every window, opened as the program opens it, holds each control under the name that tests,
// tool keys and the accessibility walk find it by: one table, one row per window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QStringList>

#include "app/toolwindows.h"
#include "calculator/calculatorwindow.h"
#include "calculator/session.h"
#include "calculator/toolkeys.h"
#include "history/historystore.h"
#include "plotter/plotterframe.h"
#include "tests/support/tempfolder.h"
#include "tests/support/windowfixture.h"

namespace quorvane::app {
namespace {

class ObjectNamesTest : public testing::ScriptedWindowTest {
  protected:
    ObjectNamesTest() {
        scripted.services.programDirectory = QCoreApplication::applicationDirPath();
        toolContext.history = &history;
    }

    static QWidget* Shown(const char* name) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
        }
        return nullptr;
    }

    // The window's own name and every name below it, actions included.
    static QSet<QString> NamesIn(const QWidget* window) {
        QSet<QString> names{window->objectName()};
        for (const QObject* child : window->findChildren<QObject*>()) {
            if (!child->objectName().isEmpty()) names.insert(child->objectName());
        }
        return names;
    }

    testing::TemporaryFolder folder;
    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session{messages, angleUnit};
    plotter::PlotterState plotter;
    history::HistoryStore history{QString::fromStdString(folder.path().string()), messages};
    ToolContext toolContext{
        scripted.services, session.evaluator(), messages, session.AngleQuestion(), [] {}, plotter};
};

struct WindowNames {
    const char* window;
    // The key of the calculator's toolbar that opens it (none for the calculator itself), and the
    // plotter frame's key that opens it from there.
    const char* key;
    const char* plotterKey;
    QStringList names;
};

// The parts of the skinned frame every borderless window places, and the caption label of a
// skinned push button. The frame paints its caption, shadow and icon itself and follows hover
// and activation through Qt's events, so `lblcaption`, `lblshadow`, `imgicon`, `Image1` and the
// watchers' timers have no object of their own; picture strips and `picturetemp` are pixmaps.
const QStringList kFrameParts = {"pictop",       "picleft",      "picright",     "picbottom",
                                 "imgresize(2)", "imgresize(4)", "imgresize(5)", "imgresize(6)",
                                 "imgresize(7)", "lbl"};

QStringList Keypad() {
    QStringList keys{"HLBPanel1"};
    for (int i = 0; i < 47; ++i)
        keys << QStringLiteral("HLBPanel1(%1)").arg(i);
    return keys;
}

TEST_F(ObjectNamesTest, EveryWindowHoldsEveryControlUnderItsName) {
    const WindowNames table[] = {
        {"Form1", nullptr, nullptr,
         QStringList{"Text1",         "resultbutton", "activebar21",  "xp_canvas1", "xptopbuttons1",
                     "xptopbuttons2", "Label1",       "Label2",       "Label3",     "Label5",
                     "btncopy",       "btnpaste",     "btnundo",      "btnredo",    "btnBDS",
                     "btncommon",     "btn10",        "btn8",         "btn2",       "btn16",
                     "btnJD",         "btnHD",        "btnTD",        "btnTJ",      "btnHL",
                     "btnfun",        "btnlarge",     "btnfangcheng", "btnothers",  "btnalgebra",
                     "btnSD",         "btnabout",     "btnhelp",      "btnEmail",   "btnWeb"} +
             Keypad() + kFrameParts},
        {"MDIFrmfun",
         calculator::tool::kPlotter,
         nullptr,
         {"activebar21", "mnuMain",         "barStandard",    "ZuoBiao",      "frmfunction",
          "miFNew",      "miFOpen",         "miFPicsave",     "miFSave",      "miFSaveAs",
          "miFPrint",    "miFExit",         "miEBuild",       "miEHighBuild", "miENewfun",
          "miERefun",    "miEfunMove",      "miEDrawpipoint", "miECut",       "miECopy",
          "miEClear",    "miEClearFun",     "miRedraw",       "miEFunColor",  "miSXYColor",
          "miSNewColor", "miSkeduColor",    "miSWebcolor",    "miEViewWeb",   "miEDrawpiweb",
          "miZSetYuan",  "miZSetX",         "miZSetY",        "miZXY",        "miZJiZuo",
          "miZup",       "miZleft",         "miWNew",         "miWTileH",     "miWTileV",
          "miWCascade",  "miWArrangeIcons", "miHHelp",        "miHAbout"}},
        {"frmfunction",
         calculator::tool::kPlotter,
         nullptr,
         {"Picture1", "Picture2", "labfunname", "labmaxmin", "Label1", "Label2", "stringhw"}},
        {"frmAddfun", calculator::tool::kPlotter, "miENewfun",
         QStringList{"Check1", "Frame1", "Frame2", "Frame3", "Frame4", "richFunjiexi", "Xself",
                     "Canself", "RichTextBox1", "RichTextBox2", "Comfunnumber", "Command1",
                     "Label5", "Label6", "xp_canvas1", "xptopbuttons1"} +
             kFrameParts},
        {"frmtong", calculator::tool::kStatistics, nullptr,
         QStringList{"Text1", "List1", "List2", "btnadd", "btndel", "btnrun", "getdata",
                     "wisegetdata", "xp_canvas1", "xptopbuttons1"} +
             kFrameParts},
        {"frmcover", calculator::tool::kConverter, nullptr,
         QStringList{"Comstyle", "comfrom", "comto", "Label1", "Label2", "Label6", "Label4",
                     "labbi", "txtstring", "newHV", "RainButton5", "labvalue", "xp_canvas1",
                     "xptopbuttons1"} +
             kFrameParts},
        {"frmlarge", calculator::tool::kBigNumbers, nullptr,
         QStringList{"Jia1",       "Jia2",       "jiarun",     "Jia3",         "jian1",
                     "jian2",      "jianrun",    "jian3",      "cheng1",       "cheng2",
                     "chengrun",   "cheng3",     "chu1",       "chu2",         "churun",
                     "chu3",       "chu4",       "jiecheng1",  "jiechengrun",  "jiecheng3",
                     "jiecheng2",  "chengfang1", "chengfang2", "chengfangrun", "chengfang4",
                     "chengfang3", "Picture2",   "xp_canvas1", "xptopbuttons1"} +
             kFrameParts},
        {"frmAbout", calculator::tool::kAbout, nullptr,
         QStringList{"xp_canvas2", "xptopbuttons1", "cmOK", "lblTitle", "Label1", "Label2",
                     "Label3", "Label4", "Check1", "Picture1", "Picture2", "Picture3", "Text1",
                     "Timer2"} +
             kFrameParts},
    };
    ToolWindows tools(std::move(toolContext));
    calculator::CalculatorWindow calculatorWindow(
        {scripted.services, session.evaluator(), session.registers(), angleUnit, messages,
         [&tools](const QString& key) { tools.Open(key); }, &history});
    calculatorWindow.show();
    for (const WindowNames& row : table) {
        if (row.key != nullptr) tools.Open(QString::fromLatin1(row.key));
        if (row.plotterKey != nullptr) {
            auto* frame = qobject_cast<plotter::PlotterFrame*>(Shown("MDIFrmfun"));
            ASSERT_NE(frame, nullptr);
            frame->ToolClick(QString::fromLatin1(row.plotterKey));
        }
        QWidget* window = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String(row.window) && widget->isVisible())
                window = widget;
        }
        ASSERT_NE(window, nullptr) << row.window;
        const QSet<QString> names = NamesIn(window);
        for (const QString& name : row.names)
            EXPECT_TRUE(names.contains(name)) << row.window << ": " << name.toStdString();
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
}  // namespace quorvane::app

// Renders windows of the program to PNG files on the offscreen platform, for the README.
// Usage: quorvane-screenshots OUTPUT_DIR
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "about/aboutwindow.h"
#include "bignum/bignumberwindow.h"
#include "calculator/calculatorwindow.h"
#include "calculator/session.h"
#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/plotsurface.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "converter/converterwindow.h"
#include "history/historystore.h"
#include "history/historywindow.h"
#include "platform/programicon.h"
#include "platform/scriptedplatform.h"
#include "plotter/analysisresults.h"
#include "plotter/functiondialog.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "plotter/valuetablewindow.h"
#include "solver/solverwindow.h"
#include "statistics/statisticswindow.h"

namespace {

// What a tool window is built with here: the scripted platform, its message sink and an
// evaluator in radians.
struct ScriptedTool {
    quorvane::platform::ScriptedPlatform scripted;
    quorvane::platform::DialogMessageSink messages{scripted.dialogs};
    quorvane::Evaluator evaluator{messages, [] { return quorvane::AngleUnit::Radians; }};
};

// The window as drawn once the events its last changes posted have run.
QImage Drawn(QWidget& window) {
    QApplication::processEvents();
    return window.grab().toImage();
}

using quorvane::controls::CaptionButtons;
using quorvane::controls::SkinnedFrame;
using quorvane::controls::SkinnedPushButton;

// A window carrying the frame, the four caption buttons and a push button in each look.
QImage ControlsGallery() {
    auto host = std::make_unique<QWidget>();
    host->setWindowFlags(Qt::FramelessWindowHint);
    host->resize(430, 150);
    auto* frame = new SkinnedFrame(host.get());
    frame->SetCaption(QStringLiteral("Quorvane 控件"));

    for (int value = 0; value < 4; ++value) {
        auto* button = new CaptionButtons(host.get());
        button->SetValue(value);
        button->move(host->width() - 26 - value * 23, 4);
    }
    const char* captions[5] = {"普通", "按下", "禁用", "悬停", "默认"};
    std::array<SkinnedPushButton*, 5> buttons{};
    for (int look = 0; look < 5; ++look) {
        auto* button = new SkinnedPushButton(host.get());
        button->SetCaption(QString::fromUtf8(captions[look]));
        button->setGeometry(16 + look * 82, 60, 74, 26);
        buttons[look] = button;
    }
    auto* wide = new SkinnedPushButton(host.get());
    wide->SetCaption(QStringLiteral("计 算(&C)"));
    wide->setGeometry(16, 100, 156, 30);

    host->show();
    QApplication::processEvents();
    const QPointF inside(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, inside, buttons[1]->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(buttons[1], &press);
    buttons[2]->SetEnabled(false);
    QEnterEvent enter(inside, inside, buttons[3]->mapToGlobal(inside));
    QCoreApplication::sendEvent(buttons[3], &enter);
    buttons[4]->SetState(SkinnedPushButton::DefaultButton);
    return Drawn(*host);
}

// The calculator in expression mode with a typed expression, or in normal hexadecimal mode.
QImage Calculator(bool hexadecimal) {
    using namespace quorvane;
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages(scripted.dialogs);
    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session(messages, angleUnit);
    calculator::CalculatorWindow window({scripted.services, session.evaluator(),
                                         session.registers(), angleUnit, messages, nullptr});
    window.show();
    if (hexadecimal) {
        window.ToolClick(QStringLiteral("btncommon"));
        for (const char* key : {"2", "5", "5"}) {
            window.ClickKey(*calculator::KeyForTypedCharacter(static_cast<char16_t>(key[0])));
        }
        window.ToolClick(QStringLiteral("btn16"));
    } else {
        window.ToolClick(QStringLiteral("btnJD"));
        for (const char* piece : {"sin", "30", "+", "2", "x2", "*", "(", "1", "-", "3", ")"}) {
            window.entry()->insertAtCursor(QString::fromLatin1(piece));
        }
    }
    return Drawn(window);
}

// The big-number window after a few of its rows ran.
QImage BigNumbers() {
    using namespace quorvane;
    platform::ScriptedPlatform scripted;
    bignum::BigNumberWindow window(scripted.services);
    window.show();
    const std::pair<const char*, const char*> boxes[] = {
        {"Jia1", "99999999999999999999"},
        {"Jia2", "1"},
        {"jian1", "1"},
        {"jian2", "100"},
        {"cheng1", "123456789123456789"},
        {"cheng2", "987654321987654321"},
        {"chu1", "1005"},
        {"chu2", "7"},
        {"jiecheng1", "60"},
        {"chengfang1", "2"},
        {"chengfang2", "100"},
    };
    for (const auto& [name, text] : boxes) {
        window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    }
    window.RunAddition();
    window.RunSubtraction();
    window.RunMultiplication();
    window.RunDivision();
    window.RunFactorial();
    window.RunPower();
    return Drawn(window);
}

// The converter on the shipped table: 12 inches to centimetres.
QImage Converter() {
    using namespace quorvane;
    ScriptedTool tool;
    auto& [scripted, messages, evaluator] = tool;
    converter::ConverterWindow window(
        scripted.services, evaluator,
        {QString(), QCoreApplication::applicationDirPath() + QStringLiteral("/cover.ini")});
    window.show();
    window.findChild<QComboBox*>(QStringLiteral("Comstyle"))->setCurrentIndex(1);
    window.findChild<QListWidget*>(QStringLiteral("comfrom"))->setCurrentRow(10);
    window.findChild<QListWidget*>(QStringLiteral("comto"))->setCurrentRow(3);
    window.findChild<controls::ExpressionEntry*>(QStringLiteral("txtstring"))
        ->setText(QStringLiteral("3*4"));
    window.Convert();
    return Drawn(window);
}

// The About window with its credits scrolled part of the way, on a clock moved by hand.
QImage About() {
    using namespace quorvane;
    platform::ScriptedPlatform scripted;
    std::int64_t now = 0;
    about::AboutWindow window({scripted.services, nullptr, [&now] { return now; }});
    window.show();
    for (now = 0; now <= 2000 + 40 * 11; now += 11)
        window.ScrollStep();
    return Drawn(window);
}

// The plotter frame with a Cartesian graph over the grid with π marks and a polar rose beside it,
// or its definition dialog as the rose was defined.
QImage Plotter(bool dialogOnly) {
    using namespace quorvane;
    ScriptedTool tool;
    auto& [scripted, messages, evaluator] = tool;
    plotter::PlotterState state;
    plotter::PlotterFrame frame({scripted.services, evaluator, messages, state,
                                 [] { return AngleUnit::Radians; }, nullptr});
    frame.resize(1040, 620);
    frame.show();
    QApplication::processEvents();
    const auto define = [&frame](const char* expression, const char* lower, const char* upper) {
        frame.ToolClick(QStringLiteral("miENewfun"));
        plotter::FunctionDialog* dialog = frame.definitionDialog();
        dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"))
            ->setText(QString::fromLatin1(expression));
        dialog->findChild<QCheckBox*>(QStringLiteral("Xself"))->setChecked(lower != nullptr);
        if (lower != nullptr) {
            dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))
                ->setText(QString::fromLatin1(lower));
            dialog->findChild<QLineEdit*>(QStringLiteral("Text1(1)"))
                ->setText(QString::fromLatin1(upper));
        }
        dialog->findChild<QComboBox*>(QStringLiteral("Comfunnumber"))
            ->setCurrentText(QStringLiteral("2000"));
        dialog->DefineAndDraw();
        return dialog;
    };
    frame.ToolClick(QStringLiteral("miEViewWeb"));
    frame.ToolClick(QStringLiteral("miEDrawpipoint"));
    define("2*sin(A)+A/4", nullptr, nullptr);
    frame.ToolClick(QStringLiteral("miWNew"));
    frame.ToolClick(QStringLiteral("miZJiZuo"));
    frame.ToolClick(QStringLiteral("miWTileV"));
    frame.ToolClick(QStringLiteral("miEClear"));  // the tiling stretched the first axes
    frame.ToolClick(QStringLiteral("miEBuild"));
    plotter::FunctionDialog* dialog = define("4*sin(3*A)", "0", "2*3.14159265358979");
    QApplication::processEvents();
    if (dialogOnly) return dialog->grab().toImage();
    dialog->hide();
    for (plotter::PlotWindow* plot : frame.PlotWindows()) {
        controls::PlotSurface* surface = plot->surface();
        const QPointF at = surface->ToPixel(QPointF(2.5, -1.5));
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }
    return Drawn(frame);
}

// A plot window answering questions: trace on, the zeros, turning points and an integral marked
// in the overlay, beside the analysis window and the value table.
QImage PlotterAnalysis() {
    using namespace quorvane;
    ScriptedTool tool;
    auto& [scripted, messages, evaluator] = tool;
    plotter::PlotterState state;
    plotter::PlotterFrame frame({scripted.services, evaluator, messages, state,
                                 [] { return AngleUnit::Radians; }, nullptr});
    frame.resize(720, 520);
    frame.show();
    QApplication::processEvents();
    frame.ActivePlot()->parentWidget()->showMaximized();
    QApplication::processEvents();
    frame.ToolClick(QStringLiteral("miEClear"));
    frame.ToolClick(QStringLiteral("miEBuild"));
    frame.ToolClick(QStringLiteral("miENewfun"));
    plotter::FunctionDialog* dialog = frame.definitionDialog();
    dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"))
        ->setText(QStringLiteral("A^3/8-A"));
    dialog->DefineAndDraw();
    dialog->hide();
    for (const char* key : {"miAZero", "miAExtrema"})
        frame.ToolClick(QString::fromLatin1(key));
    scripted.dialogs.QueueInput(QStringLiteral("0"));
    scripted.dialogs.QueueInput(QStringLiteral("2"));
    frame.ToolClick(QStringLiteral("miAIntegral"));
    for (const char* answer : {"-2", "2", "0.5"})
        scripted.dialogs.QueueInput(QString::fromLatin1(answer));
    frame.ToolClick(QStringLiteral("miATable"));
    frame.ToolClick(QStringLiteral("miTrace"));
    controls::PlotSurface* surface = frame.ActivePlot()->surface();
    const QPointF at = surface->ToPixel(QPointF(-2.2, -2.5));
    QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QApplication::processEvents();
    const QImage plots = frame.grab().toImage();
    const QImage found = frame.analysisWindow()->grab().toImage();
    const QImage table = frame.valueTable()->grab().toImage();
    QImage shot(plots.width() + std::max(found.width(), table.width()) + 8,
                std::max(plots.height(), found.height() + table.height() + 8),
                QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawImage(0, 0, plots);
    painter.drawImage(plots.width() + 8, 0, found);
    painter.drawImage(plots.width() + 8, found.height() + 8, table);
    return shot;
}

// The statistics window after the example list was computed, with a typed expression.
QImage Statistics() {
    using namespace quorvane;
    ScriptedTool tool;
    auto& [scripted, messages, evaluator] = tool;
    statistics::StatisticsWindow window(scripted.services, evaluator);
    window.show();
    scripted.clipboard.SetText(QStringLiteral("2\t4\t4\t4\r\n5\t5\t7\t9\r\n"));
    window.TakeCells();
    window.Compute();
    window.findChild<controls::ExpressionEntry*>(QStringLiteral("Text1"))
        ->insertAtCursor(QStringLiteral("3x2"));
    return Drawn(window);
}

// The equation solver after solving an equation with two roots and a touching one.
QImage Solver() {
    using namespace quorvane;
    ScriptedTool tool;
    solver::SolverWindow window({tool.scripted.services, [] { return AngleUnit::Radians; }});
    window.show();
    window.findChild<controls::ExpressionEntry*>(QStringLiteral("txtequation"))
        ->setText(QStringLiteral("A^3-A^2=A-1"));
    window.SolveEquation();
    return Drawn(window);
}

// The history page with a few evaluations of both modes, one found by a search.
QImage History() {
    using namespace quorvane;
    ScriptedTool tool;
    const QTemporaryDir folder;
    history::HistoryStore store(folder.path(), tool.messages);
    using calculator::Base;
    using calculator::Mode;
    const struct {
        const char* expression;
        const char* result;
        Mode mode;
        Base base;
    } entries[] = {
        {"2^10", "1024", Mode::Expression, Base::Decimal},
        {"1/3+1/6", "0.5", Mode::Expression, Base::Decimal},
        {"FF+1", "100", Mode::Normal, Base::Hexadecimal},
        {"12*12", "144", Mode::Normal, Base::Decimal},
        {"6.62607015E-34*5E+14", "3.313035075E-19", Mode::Expression, Base::Decimal},
    };
    for (const auto& entry : entries) {
        store.Append(QString::fromLatin1(entry.expression), QString::fromLatin1(entry.result),
                     entry.mode, entry.base);
    }
    history::HistoryWindow window(tool.scripted.services, store, {});
    window.show();
    return Drawn(window);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setWindowIcon(quorvane::platform::ProgramIcon());
    if (argc < 2) {
        std::fputs("usage: quorvane-screenshots OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const std::pair<const char*, QImage> shots[] = {
        {"controls.png", ControlsGallery()},
        {"calculator-expression.png", Calculator(false)},
        {"calculator-hexadecimal.png", Calculator(true)},
        {"big-numbers.png", BigNumbers()},
        {"about.png", About()},
        {"converter.png", Converter()},
        {"plotter.png", Plotter(false)},
        {"plotter-definition.png", Plotter(true)},
        {"plotter-analysis.png", PlotterAnalysis()},
        {"statistics.png", Statistics()},
        {"solver.png", Solver()},
        {"history.png", History()},
    };
    for (const auto& [name, image] : shots) {
        const QString path = out.filePath(QString::fromLatin1(name));
        if (!image.save(path)) return 1;
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

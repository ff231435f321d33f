#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "controls/expressionentry.h"
#include "controls/plotsurface.h"
#include "engine/evaluator.h"
#include "platform/qtext.h"
#include "platform/tools.h"
#include "plotter/functiondialog.h"
#include "plotter/plotterframe.h"
#include "plotter/plotwindow.h"
#include "plotter/userwindow.h"
#include "tests/support/windowfixture.h"

namespace quorvane::testing {

// The plotter frame built with the scripted platform and its own evaluator and record.
class PlotterWindowTest : public ScriptedWindowTest {
  protected:
    void SetUp() override {
        frame = std::make_unique<plotter::PlotterFrame>(plotter::PlotterContext{
            scripted.services, evaluator, messages, state,
            [this] { return degrees ? AngleUnit::Degrees : AngleUnit::Radians; },
            [this] { ++aboutShown; }});
        Show(frame);
    }

    plotter::PlotWindow* Plot() const { return frame->ActivePlot(); }
    controls::PlotSurface* Surface() const { return Plot()->surface(); }
    void Tool(const char* key) { frame->ToolClick(QString::fromLatin1(key)); }

    // A pointer movement over the surface at the user point (x, y) with the buttons held.
    void MoveTo(plotter::PlotWindow* plot, double x, double y,
                Qt::MouseButtons buttons = Qt::NoButton) {
        controls::PlotSurface* surface = plot->surface();
        const QPointF at = surface->ToPixel(QPointF(x, -y));
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }

    // Opens the dialog, types the expression and clicks "完  成".
    void DefineAndDraw(const QString& expression) {
        Tool("miENewfun");
        plotter::FunctionDialog* dialog = frame->definitionDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<controls::ExpressionEntry*>(QStringLiteral("richFunjiexi"))
            ->setText(expression);
        ClickButton(dialog, "Command1");
    }

    // The active window's selected curve's record; a window without curves gets one first.
    plotter::PlotFunction& Record() const {
        plotter::CurveList& curves = Plot()->curves();
        if (curves.Empty()) curves.Add({});
        return curves.Selected()->record;
    }
    plotter::CurveList& Curves() const { return Plot()->curves(); }

    QString Text(const char* labelName) const {
        return Plot()->findChild<QLabel*>(QString::fromLatin1(labelName))->text();
    }

    // Pixels of about one colour in a picture (lines are anti-aliased).
    static bool Near(QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               120;
    }
    static int CountColour(const QImage& image, QColor colour) {
        int count = 0;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                count += Near(rgb.pixelColor(x, y), colour) ? 1 : 0;
        return count;
    }

    bool degrees = false;
    int aboutShown = 0;
    Evaluator evaluator{messages,
                        [this] { return degrees ? AngleUnit::Degrees : AngleUnit::Radians; }};
    plotter::PlotterState state;
    std::unique_ptr<plotter::PlotterFrame> frame;
};

}  // namespace quorvane::testing

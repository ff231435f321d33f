#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <memory>

#include "calculator/calculatorwindow.h"
#include "calculator/session.h"
#include "controls/expressionentry.h"
#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "platform/scriptedplatform.h"
#include "platform/tools.h"
#include "tests/support/windowfixture.h"

namespace quorvane::testing {

// A calculator window built with the scripted platform, driven by clicks and keys.
class CalculatorWindowTest : public ScriptedWindowTest {
  protected:
    void SetUp() override {
        window = std::make_unique<calculator::CalculatorWindow>(calculator::CalculatorWindowContext{
            scripted.services, session.evaluator(), session.registers(), angleUnit, messages,
            [this](const QString& key) { openedTools << key; }, nullptr, &session.messageLog(),
            exactForm});
        Show(window);
    }

    // Clicks keys given by caption, separated by blanks: "5 + 3 =". "clr" is the clear key
    // (hexadecimal "C" is "C"); "@key" clicks a toolbar tool.
    void Press(const QString& keys) {
        for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token.startsWith(QLatin1Char('@'))) {
                window->tools()->click(token.mid(1));
            } else {
                QTest::mouseClick(Button(token), Qt::LeftButton);
            }
        }
    }

    controls::SkinnedPushButton* Button(const QString& caption) {
        if (caption == QLatin1String("=")) return window->equalsKey();
        if (caption == QLatin1String("clr")) return window->key(calculator::kClearKey);
        for (const calculator::KeyRow& keyRow : calculator::Keypad()) {
            if (keyRow.action != calculator::KeyAction::Clear &&
                platform::ToQString(keyRow.caption) == caption) {
                return window->key(keyRow.index);
            }
        }
        ADD_FAILURE() << "no key " << caption.toStdString();
        return window->equalsKey();
    }

    void Type(const QString& text) { QTest::keyClicks(window->entry(), text); }

    QString Entry() const { return window->entry()->text(); }
    QString Label(int n) const {
        switch (n) {
            case 1:
                return window->modeLabel()->text();
            case 2:
                return window->baseLabel()->text();
            case 3:
                return window->angleLabel()->text();
            default:
                return window->memoryLabel()->text();
        }
    }
    bool Checked(const char* tool) const {
        return window->tools()->checked(QString::fromLatin1(tool));
    }
    bool ToolEnabled(const char* tool) const {
        return window->tools()->enabled(QString::fromLatin1(tool));
    }
    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session{messages, angleUnit};
    Evaluator& evaluator = session.evaluator();
    calculator::CalculatorRegisters& registers = session.registers();
    // The exact forms of the strip, set by a fixture before SetUp; none by default.
    decltype(calculator::CalculatorWindowContext::exactForm) exactForm = nullptr;
    std::unique_ptr<calculator::CalculatorWindow> window;
    QStringList openedTools;
};

}  // namespace quorvane::testing

#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <memory>

#include "calculator/form1.h"
#include "controls/xpcmdbutton.h"
#include "platform/dialogs.h"
#include "platform/expressionentry.h"
#include "platform/scriptedplatform.h"
#include "platform/tools.h"

namespace quorvane::testing {

// A calculator window built with the scripted platform, driven by clicks and keys.
class CalculatorWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        window = std::make_unique<calculator::Form1>(
            calculator::Form1Context{scripted.services, evaluator, registers, messages,
                                     [this](const QString& key) { openedTools << key; }});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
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

    controls::xpcmdbutton* Button(const QString& caption) {
        if (caption == QLatin1String("=")) return window->equalsKey();
        if (caption == QLatin1String("clr")) return window->key(calculator::kClearKey);
        for (const calculator::KeySpec& keySpec : calculator::Keypad()) {
            if (keySpec.action != calculator::KeyAction::Clear &&
                QString::fromUtf16(keySpec.caption.data(),
                                   static_cast<qsizetype>(keySpec.caption.size())) == caption) {
                return window->key(keySpec.index);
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
    QStringList TakeMessages() { return scripted.TakeMessages(); }

    platform::ScriptedPlatform scripted{QStringLiteral("/opt/quorvane")};
    platform::ScriptedDialogs& dialogs = scripted.dialogs;
    platform::MemoryClipboard& clipboard = scripted.clipboard;
    platform::RecordingDesktop& desktop = scripted.desktop;
    platform::DialogMessageSink messages{dialogs};
    calculator::CalculatorRegisters registers;
    Evaluator evaluator{messages, [this] { return window != nullptr && window->IsDegrees(); }};
    std::unique_ptr<calculator::Form1> window;
    QStringList openedTools;
};

}  // namespace quorvane::testing

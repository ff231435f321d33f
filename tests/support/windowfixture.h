#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/scriptedplatform.h"

namespace quorvane::testing {

// The scripted platform every window test builds its window with: an unexpected dialog fails the
// test instead of blocking it.
class ScriptedWindowTest : public ::testing::Test {
  protected:
    ScriptedWindowTest() {
        dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }

    // Shows the window and waits until it is on screen.
    template <typename Window>
    Window* Show(std::unique_ptr<Window>& window) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    // Clicks the skinned push button of that objectName inside `root`.
    static void ClickButton(QWidget* root, const char* name) {
        auto* button = root->findChild<controls::SkinnedPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList TakeMessages() { return scripted.TakeMessages(); }

    platform::ScriptedPlatform scripted{QStringLiteral("/opt/quorvane")};
    platform::ScriptedDialogs& dialogs = scripted.dialogs;
    platform::MemoryClipboard& clipboard = scripted.clipboard;
    platform::RecordingDesktop& desktop = scripted.desktop;
    platform::DialogMessageSink messages{dialogs};
};

}  // namespace quorvane::testing

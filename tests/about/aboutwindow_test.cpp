#include "about/aboutwindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "controls/captionbuttons.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "platform/maker.h"
#include "platform/scriptedplatform.h"
#include "tests/support/accessibility.h"
#include "tests/support/windowfixture.h"

namespace quorvane::about {
namespace {

class AboutWindowTest : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        window = std::make_unique<AboutWindow>(
            AboutContext{scripted.services, [this] { ++closings; }, [this] { return now; }});
        Show(window);
    }
    template <typename T = QLabel>
    T* Child(const char* name) {
        auto* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* name) { return Child(name)->text(); }
    // The credits' top in pixels inside their frame, after the timer has fired at `ms`.
    int CreditsTopAt(std::int64_t ms) {
        now = ms;
        window->ScrollStep();
        return Child<QPlainTextEdit>("Text1")->y();
    }

    std::int64_t now = 7'000;
    int closings = 0;
    std::unique_ptr<AboutWindow> window;
};

TEST_F(AboutWindowTest, TitlesAndTexts) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("关于 Quorvane计算器"));
    EXPECT_EQ(Child<controls::SkinnedFrame>("xp_canvas2")->Caption(), QStringLiteral("关于..."));
    EXPECT_EQ(Text("lblTitle"), QStringLiteral("Quorvane计算器 v2.00"));
    EXPECT_EQ(Child<controls::SkinnedPushButton>("cmOK")->Caption(), QStringLiteral("确 定"));
    EXPECT_TRUE(Text("Label2").startsWith(QStringLiteral("访问我们软件工作室的网站:")));
    EXPECT_TRUE(Text("Label3").startsWith(QStringLiteral("写信给我 ")));
    for (const char* name : {"Label1", "Label4", "Check1"})
        EXPECT_FALSE(Text(name).isEmpty()) << name;

    auto* credits = Child<QPlainTextEdit>("Text1");
    EXPECT_TRUE(credits->toPlainText().startsWith(QStringLiteral("Quorvane计算器 v2.00")));
    EXPECT_TRUE(credits->toPlainText().contains(QStringLiteral("网址  ") + platform::kHomePage));
    EXPECT_EQ(credits->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(credits->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_TRUE(credits->font().bold());
    EXPECT_EQ(Child<QWidget>("Picture3")->geometry(), QRect(56, 160, 357, 84));
}

TEST_F(AboutWindowTest, CreditsWaitThenScrollAndRestartAfterAPause) {
    EXPECT_EQ(CreditsTopAt(7'000), 1275 / 15);
    EXPECT_EQ(CreditsTopAt(8'999), 1275 / 15);
    EXPECT_EQ(CreditsTopAt(9'000), 1257 / 15);
    EXPECT_EQ(CreditsTopAt(9'000 + 10 * 11), (1275 - 11 * 18) / 15);
    // The window asks its timer for the next step when it is due, not at a fixed rate.
    auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 11);

    const int height = window->scroller().Height();
    std::int64_t t = 9'000 + 10 * 11;
    while (window->scroller().Top() != CreditsScroller::kStartTop)
        CreditsTopAt(t += 11);
    EXPECT_GT(window->scroller().Height(), 0);
    EXPECT_EQ(height, window->scroller().Height());
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_EQ(CreditsTopAt(t + 4'999), 1275 / 15);
    EXPECT_EQ(CreditsTopAt(t + 5'000), 1257 / 15);
}

TEST_F(AboutWindowTest, LinksOpenTheWebPageAndANewMail) {
    QTest::mouseClick(Child("Label2"), Qt::LeftButton);
    QTest::mouseClick(Child("Picture2"), Qt::LeftButton);
    QTest::mouseClick(Child("Label3"), Qt::LeftButton);
    const std::vector<QUrl>& opened = desktop.opened;
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], QUrl(platform::kHomePage));
    EXPECT_EQ(opened[1], QUrl(platform::kHomePage));
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[2].path(), platform::kMailAddress);
    EXPECT_EQ(QUrlQuery(opened[2]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("我有事找你，正在使用2.00版"));
    EXPECT_TRUE(TakeMessages().isEmpty());

    // The links are reachable from the keyboard, and a screen reader sees links it can press.
    Child("Label3")->setFocus();
    QTest::keyClick(Child("Label3"), Qt::Key_Return);
    EXPECT_EQ(opened.size(), 4u);
    QAccessibleInterface* web = QAccessible::queryAccessibleInterface(Child("Label2"));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->role(), QAccessible::Link);
    EXPECT_EQ(web->text(QAccessible::Name), QStringLiteral("访问网站"));
    ASSERT_NE(web->actionInterface(), nullptr);
    web->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[4], QUrl(platform::kHomePage));
}

TEST_F(AboutWindowTest, HoverColoursOneLinkAtATime) {
    QLabel* web = Child("Label2");
    QLabel* mail = Child("Label3");
    auto looks = [](QLabel* link) {
        return std::pair(link->palette().color(QPalette::WindowText), link->font().underline());
    };
    const auto normal = std::pair(AboutWindow::kLinkColour, false);
    const auto hovered = std::pair(AboutWindow::kHoverColour, true);
    EXPECT_EQ(looks(web), normal);
    EXPECT_EQ(looks(mail), normal);

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), web->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(web, &enter);
    EXPECT_EQ(looks(web), hovered);
    EXPECT_EQ(looks(mail), normal);
    QCoreApplication::sendEvent(mail, &enter);
    EXPECT_EQ(looks(web), normal);
    EXPECT_EQ(looks(mail), hovered);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(mail, &leave);
    EXPECT_EQ(looks(mail), normal);
}

TEST_F(AboutWindowTest, PressesInTheCreditsTakeTheFocusAwayAndRightOneScolds) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* credits = Child<QPlainTextEdit>("Text1")->viewport();
    QWidget* picture1 = Child("Picture1");
    Child<controls::SkinnedPushButton>("cmOK")->setFocus();

    QTest::mousePress(credits, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(credits, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(QApplication::focusWidget(), picture1);
    EXPECT_TRUE(TakeMessages().isEmpty());

    Child<controls::SkinnedPushButton>("cmOK")->setFocus();
    QTest::mousePress(credits, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(QApplication::focusWidget(), picture1);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("不要瞎玩，慢慢看！")});
}

TEST_F(AboutWindowTest, EveryControlNamedAndUsable) {
    EXPECT_EQ(testing::AccessibilityProblems(window.get()), std::vector<std::string>{});
    EXPECT_TRUE(testing::PressAccessibleButton(window.get(), QStringLiteral("确定")));
    EXPECT_EQ(closings, 1);
}

TEST_F(AboutWindowTest, OkCloseButtonAndEscapeCloseAndHandBackToTheCalculator) {
    QTest::mouseClick(Child<controls::SkinnedPushButton>("cmOK"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closings, 1);

    window->show();
    QTest::mouseClick(Child<controls::CaptionButtons>("xptopbuttons1"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closings, 2);

    window->show();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closings, 3);
}

}  // namespace
}  // namespace quorvane::about

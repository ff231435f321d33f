#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "platform/tools.h"

namespace quorvane::platform {
namespace {

const ToolRow kTools[] = {
    {.key = "btnCopy",
     .caption = "复制(&C)",
     .menu = "编辑(&E)",
     .description = "复制表达式",
     .band = "标准"},
    {.key = "btnPaste",
     .caption = "粘贴(&V)",
     .menu = "编辑(&E)",
     .description = "粘贴表达式",
     .band = "标准"},
    {.key = "btnHD",
     .caption = "弧度(&R)",
     .menu = "状态(&V)",
     .description = "角度单位为弧度",
     .checkable = true,
     .band = "状态",
     .separatorBefore = true},
    {.key = "btnHelp", .caption = "帮助主题(&H)", .menu = "帮助(&H)"},
};

TEST(Tools, BuiltFromATableAndFoundByKey) {
    QWidget host;
    Tools tools(&host, kTools);
    ASSERT_NE(tools.tool(QStringLiteral("btnPaste")), nullptr);
    EXPECT_EQ(tools.tool(QStringLiteral("btnPaste"))->objectName(), QStringLiteral("btnPaste"));
    EXPECT_EQ(tools.tool(QStringLiteral("btnPaste"))->toolTip(), QStringLiteral("粘贴表达式"));
    EXPECT_EQ(tools.tool(QStringLiteral("nothing")), nullptr);

    const QList<QAction*> menus = tools.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("编辑(&E)"));
    EXPECT_EQ(menus[0]->menu()->actions().size(), 2);
    ASSERT_NE(tools.band(QStringLiteral("标准")), nullptr);
    EXPECT_EQ(tools.band(QStringLiteral("标准"))->actions().size(), 2);
    EXPECT_EQ(tools.band(QStringLiteral("帮助")), nullptr);
}

// A toolbar button shows the caption without its access-key mark: a closing "(&X)" whole, any
// other '&' alone; without a description the tooltip is that caption too.
TEST(Tools, ButtonsShowTheCaptionWithoutItsAccessKeyMark) {
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"帮助主题(&H)", "帮助主题"}, {"&Open", "Open"},
        {"Save &As", "Save As"},      {"关于(&A)...", "关于(A)..."},
        {"&New(&N)", "New"},          {"平方(x)", "平方(x)"},
        {"A && B", "A  B"},           {"(&X) 和(&Y)", "(X) 和"},
    };
    for (const auto& c : cases) {
        const ToolRow row[] = {{.key = "btnOne", .caption = c.caption, .band = "标准"}};
        QWidget host;
        Tools tools(&host, row);
        const QAction* action = tools.tool(QStringLiteral("btnOne"));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->iconText(), QString::fromUtf8(c.shown)) << c.caption;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.shown)) << c.caption;
    }
}

TEST(Tools, OneClickSignalWithTheKeyAndStatesKeptByTheHost) {
    QWidget host;
    Tools tools(&host, kTools);
    QSignalSpy clicks(&tools, &Tools::toolClick);

    tools.click(QStringLiteral("btnCopy"));
    tools.tool(QStringLiteral("btnHD"))->trigger();
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("btnCopy"));
    EXPECT_EQ(clicks[1][0].toString(), QStringLiteral("btnHD"));
    EXPECT_FALSE(tools.checked(QStringLiteral("btnHD")));  // a click does not toggle by itself

    tools.setChecked(QStringLiteral("btnHD"), true);
    EXPECT_TRUE(tools.checked(QStringLiteral("btnHD")));

    tools.setEnabled(QStringLiteral("btnCopy"), false);
    EXPECT_FALSE(tools.enabled(QStringLiteral("btnCopy")));
    tools.click(QStringLiteral("btnCopy"));
    EXPECT_EQ(clicks.size(), 2);
}

TEST(Tools, SubmenusByPathAndADropDownOnTheBand) {
    const ToolRow tools[] = {
        {.key = "miA", .caption = "甲", .menu = "设置(&S)", .band = "barStandard"},
        {.key = "miB", .caption = "乙", .menu = "设置(&S)/坐标系设置"},
        {.key = "miC", .caption = "丙", .menu = "设置(&S)/坐标系设置"},
        {.key = "miD", .caption = "丁", .menu = "设置(&S)", .band = "barStandard"},
    };
    QWidget host;
    Tools bar(&host, tools);
    ASSERT_EQ(bar.menuBar()->actions().size(), 1);
    QMenu* settings = bar.menu(QStringLiteral("设置(&S)"));
    ASSERT_NE(settings, nullptr);
    // The submenu sits where its first tool came in the table.
    const QList<QAction*> items = settings->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("miA"));
    EXPECT_EQ(items[1]->menu(), bar.menu(QStringLiteral("设置(&S)/坐标系设置")));
    EXPECT_EQ(items[1]->menu()->actions().size(), 2);
    EXPECT_EQ(items[2]->objectName(), QStringLiteral("miD"));

    QToolButton* drop = bar.AddDropDown(
        QStringLiteral("barStandard"), QStringLiteral("dropZuoBiao"), QStringLiteral("坐标系设置"),
        QStringLiteral("设置(&S)/坐标系设置"), QStringLiteral("提示"), QStringLiteral("miD"));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->menu(), items[1]->menu());
    const QList<QAction*> band = bar.band(QStringLiteral("barStandard"))->actions();
    ASSERT_EQ(band.size(), 3);
    EXPECT_EQ(band[2]->objectName(), QStringLiteral("miD"));  // the drop-down went before it
    // A screen reader reads the band in the order it shows.
    QAccessibleInterface* read =
        QAccessible::queryAccessibleInterface(bar.band(QStringLiteral("barStandard")));
    QStringList spoken;
    for (int i = 0; i < read->childCount(); ++i) {
        const QString name = read->child(i)->text(QAccessible::Name);
        if (!name.isEmpty()) spoken << name;
    }
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("甲"), QStringLiteral("坐标系设置"),
                                   QStringLiteral("丁")}));
    EXPECT_EQ(bar.AddDropDown(QStringLiteral("barStandard"), QStringLiteral("x"), QString(),
                              QStringLiteral("nothing"), QString(), QString()),
              nullptr);
}

// A screen reader toggles a checkable toolbar button rather than clicking it; that too runs the
// command and leaves the state to the host.
TEST(Tools, AnAccessibleToggleRunsTheCommand) {
    QWidget host;
    Tools tools(&host, kTools);
    QToolBar* band = tools.band(QStringLiteral("状态"));
    band->setParent(&host);
    host.show();
    QSignalSpy clicks(&tools, &Tools::toolClick);
    QWidget* button = band->widgetForAction(tools.tool(QStringLiteral("btnHD")));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("btnHD"));
    EXPECT_FALSE(tools.checked(QStringLiteral("btnHD")));
}

}  // namespace
}  // namespace quorvane::platform

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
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

#include <gtest/gtest.h>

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
    {"btnCopy", "复制(&C)", "编辑(&E)", "复制表达式", false, "标准"},
    {"btnPaste", "粘贴(&V)", "编辑(&E)", "粘贴表达式", false, "标准"},
    {"btnHD", "弧度(&R)", "状态(&V)", "角度单位为弧度", true, "状态", true},
    {"btnHelp", "帮助主题(&H)", "帮助(&H)", nullptr},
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

}  // namespace
}  // namespace quorvane::platform

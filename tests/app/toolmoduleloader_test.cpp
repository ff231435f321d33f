// The program's tools module loaded as the program loads it: on first use, its windows opened by
// key over the program's services, its history kept in the folder it is given; without the module
// a tool window says so once and the history keeps nothing.
#include "app/toolmoduleloader.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "calculator/session.h"
#include "calculator/toolkeys.h"
#include "io/module.h"
#include "tests/support/windowfixture.h"

namespace quorvane::app {
namespace {

class ToolModuleLoaderTest : public testing::ScriptedWindowTest {
  protected:
    ToolModuleLoaderTest() {
        // The converter reads the table shipped next to the programs.
        scripted.services.programDirectory = QCoreApplication::applicationDirPath();
    }

    static QWidget* Shown(const char* name) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
        }
        return nullptr;
    }

    ToolModuleContext Context() {
        return {scripted.services,
                session.evaluator(),
                messages,
                session.AngleQuestion(),
                [this] { ++calculatorShown; },
                [this](const QString& text) { entry = text; },
                [this](const QString& text) { entry += text; },
                folder.path()};
    }

    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session{messages, angleUnit};
    QTemporaryDir folder;
    ModulePrinter printer;
    int calculatorShown = 0;
    QString entry;
};

TEST_F(ToolModuleLoaderTest, OpensTheToolWindowsFromTheModule) {
    ToolModuleLoader tools(Context(), printer);
    const std::pair<const char*, const char*> windows[] = {
        {calculator::tool::kBigNumbers, "frmlarge"}, {calculator::tool::kConverter, "frmcover"},
        {calculator::tool::kPlotter, "MDIFrmfun"},   {calculator::tool::kStatistics, "frmtong"},
        {calculator::tool::kAbout, "frmAbout"},      {calculator::tool::kEquations, "frmfangcheng"},
        {calculator::tool::kOthers, "frmothers"},
    };
    for (const auto& [key, name] : windows) {
        tools.Open(QString::fromLatin1(key));
        QWidget* window = Shown(name);
        ASSERT_NE(window, nullptr) << key;
        tools.Open(QString::fromLatin1(key));
        EXPECT_EQ(Shown(name), window) << key;
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// The module's controls bring their own accessible interfaces, as the program's do.
TEST_F(ToolModuleLoaderTest, TheModulesControlsAreReadByAScreenReader) {
    ToolModuleLoader tools(Context(), printer);
    tools.Open(QString::fromLatin1(calculator::tool::kConverter));
    QWidget* window = Shown("frmcover");
    ASSERT_NE(window, nullptr);
    int buttons = 0;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qstrcmp(child->metaObject()->className(), "quorvane::controls::SkinnedPushButton"))
            continue;
        ++buttons;
        QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(child);
        ASSERT_NE(readable, nullptr) << child->objectName().toStdString();
        EXPECT_EQ(readable->role(), QAccessible::Button) << child->objectName().toStdString();
        EXPECT_FALSE(readable->text(QAccessible::Name).isEmpty())
            << child->objectName().toStdString();
    }
    EXPECT_GT(buttons, 0);
}

TEST_F(ToolModuleLoaderTest, TheHistoryIsTheModulesStoreInTheGivenFolder) {
    {
        ToolModuleLoader tools(Context(), printer);
        tools.history().Append(QStringLiteral("1+2"), QStringLiteral("3"),
                               calculator::Mode::Expression, calculator::Base::Decimal, {});
        tools.history().Append(QStringLiteral("2*5"), QStringLiteral("10"),
                               calculator::Mode::Expression, calculator::Base::Decimal, {});
        EXPECT_EQ(tools.history().EarlierExpression(0), QStringLiteral("2*5"));
        EXPECT_EQ(tools.history().EarlierExpression(1), QStringLiteral("1+2"));
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("history.sqlite"))));
    ToolModuleLoader again(Context(), printer);
    EXPECT_EQ(again.history().EarlierExpression(0), QStringLiteral("2*5"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ToolModuleLoaderTest, WithoutTheModuleAToolWindowSaysSoOnceAndTheHistoryKeepsNothing) {
    ToolModuleLoader tools(Context(), printer, "quorvane-no-such-module.so");
    tools.Open(QString::fromLatin1(calculator::tool::kConverter));
    tools.Open(QString::fromLatin1(calculator::tool::kPlotter));
    EXPECT_EQ(Shown("frmcover"), nullptr);
    const QStringList said = TakeMessages();
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("找不到工具模块 quorvane-no-such-module.so")))
        << said[0].toStdString();

    tools.history().Append(QStringLiteral("1+2"), QStringLiteral("3"), calculator::Mode::Expression,
                           calculator::Base::Decimal, {});
    EXPECT_EQ(tools.history().EarlierExpression(0), std::nullopt);
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    EXPECT_FALSE(printer.PrintImage(page));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// A file of the module's name that does not load (damaged, or a library it needs missing) is said
// to be damaged, not missing.
TEST_F(ToolModuleLoaderTest, AModuleThatDoesNotLoadIsSaidToBeDamaged) {
    const std::filesystem::path damaged =
        io::ExecutableDirectory() / "quorvane-damaged-tools-for-a-test.so";
    {
        QFile file(QString::fromStdU16String(damaged.u16string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a module");
    }
    const FoundToolModule found = FindToolModule("quorvane-damaged-tools-for-a-test.so");
    EXPECT_EQ(found.entry, nullptr);
    ToolModuleLoader tools(Context(), printer, "quorvane-damaged-tools-for-a-test.so");
    tools.Open(QString::fromLatin1(calculator::tool::kConverter));
    std::filesystem::remove(damaged);
    EXPECT_EQ(Shown("frmcover"), nullptr);
    const QStringList said = TakeMessages();
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_EQ(said[0], found.problem + QStringLiteral("，无法打开工具窗口。请重新安装 Quorvane。"));
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("工具模块 ")) &&
                said[0].contains(QStringLiteral(" 已损坏")))
        << said[0].toStdString();
    EXPECT_FALSE(said[0].contains(QStringLiteral("找不到"))) << said[0].toStdString();
}

TEST_F(ToolModuleLoaderTest, ThePrinterFailsWithoutALoader) {
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    EXPECT_FALSE(printer.PrintImage(page));
    { ToolModuleLoader tools(Context(), printer, "quorvane-no-such-module.so"); }
    EXPECT_FALSE(printer.PrintPicture(QSizeF(8, 8), [](QPainter&, const QRectF&) {}));
}

}  // namespace
}  // namespace quorvane::app

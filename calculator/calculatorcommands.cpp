// The toolbar commands of the calculator window: modes, bases, angle unit, clipboard, undo,
// tool windows, help, web and mail.
#include <QLabel>
#include <QUrl>
#include <string_view>

#include "calculator/calculatorwindow.h"
#include "calculator/toolkeys.h"
#include "controls/expressionentry.h"
#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/maker.h"
#include "platform/tools.h"
#include "quorvane/version.h"

namespace quorvane::calculator {

namespace {

constexpr const char* kEdit = "编辑(&E)";
constexpr const char* kState = "状态(&V)";
constexpr const char* kOther = "其它功能(&O)";
constexpr const char* kHelp = "帮助(&H)";
constexpr const char* kMaker = "Quorvane";

}  // namespace

// One tool of the window and what it runs; `checkedBy` and `enabledBy` are the states a tool shows
// (none: the tool keeps its own); `maker` also puts it in the maker's menu.
struct CalculatorWindow::Command {
    platform::ToolRow tool;
    void (*run)(CalculatorWindow& window) = nullptr;
    bool (*checkedBy)(const CalculatorWindow& window) = nullptr;
    bool (*enabledBy)(const CalculatorWindow& window) = nullptr;
    bool maker = false;
};

namespace {

using W = CalculatorWindow;
bool IsExpressionMode(const W& w) {
    return w.CurrentMode() == Mode::Expression;
}
bool IsNormalMode(const W& w) {
    return w.CurrentMode() == Mode::Normal;
}
template <Base base>
bool IsBase(const W& w) {
    return w.CurrentBase() == base;
}
template <AngleUnit unit>
bool IsUnit(const W& w) {
    return w.CurrentAngleUnit() == unit;
}

}  // namespace

// The tools in menu order.
std::span<const CalculatorWindow::Command> CalculatorWindow::Commands() {
    // clang-format off
    static const Command kCommands[] = {
        {{.key = tool::kCopy, .caption = "复制", .menu = kEdit, .description = "把整个表达式复制到剪贴板", .band = "标准", .shortcut = "Ctrl+C"},
         [](W& w) { w.context_.services.clipboard.SetText(w.entry_->text()); }},
        {{.key = tool::kPaste, .caption = "粘贴", .menu = kEdit, .description = "在光标处粘贴剪贴板中的文字", .band = "标准", .shortcut = "Ctrl+V"},
         [](W& w) { w.entry_->insertAtCursor(w.context_.services.clipboard.Text()); }},
        {{.key = tool::kUndo, .caption = "撤销运算", .menu = kEdit, .description = "撤销上一步", .band = "标准", .separatorBefore = true, .shortCaption = "撤销", .shortcut = "Ctrl+Z"},
         [](W& w) { w.Undo(); }},
        {{.key = tool::kRedo, .caption = "恢复运算", .menu = kEdit, .description = "恢复撤销的一步", .band = "标准", .shortCaption = "恢复", .shortcut = "Ctrl+Y"},
         [](W& w) { w.Redo(); }},
        {{.key = "btnSD", .caption = "S⇔D", .menu = kEdit, .description = "计算结果下方先显示精确值还是小数", .separatorBefore = true, .shortcut = "F6"},
         [](W& w) { w.SwapForms(); }},
        {{.key = "btnBDS", .caption = "表达式计算模式", .menu = kState, .description = "输入整个表达式，按“=”计算", .checkable = true, .band = "状态", .shortCaption = "表达式"},
         [](W& w) { w.SetMode(Mode::Expression); }, IsExpressionMode},
        {{.key = "btncommon", .caption = "普通计算模式", .menu = kState, .description = "像普通计算器一样逐键计算", .checkable = true, .band = "状态", .shortCaption = "普通"},
         [](W& w) { w.SetMode(Mode::Normal); }, IsNormalMode},
        {{.key = "btn10", .caption = "十进制计算模式", .menu = kState, .description = "十进制", .checkable = true, .band = "状态", .separatorBefore = true, .shortCaption = "十"},
         [](W& w) { w.ChooseBase(Base::Decimal); }, IsBase<Base::Decimal>, IsNormalMode},
        {{.key = "btn8", .caption = "八进制计算模式", .menu = kState, .description = "八进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "八"},
         [](W& w) { w.ChooseBase(Base::Octal); }, IsBase<Base::Octal>, IsNormalMode},
        {{.key = "btn2", .caption = "二进制计算模式", .menu = kState, .description = "二进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "二"},
         [](W& w) { w.ChooseBase(Base::Binary); }, IsBase<Base::Binary>, IsNormalMode},
        {{.key = "btn16", .caption = "十六进制计算模式", .menu = kState, .description = "十六进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "十六"},
         [](W& w) { w.ChooseBase(Base::Hexadecimal); }, IsBase<Base::Hexadecimal>, IsNormalMode},
        {{.key = "btnJD", .caption = "角度", .menu = kState, .description = "三角函数使用角度", .checkable = true, .band = "状态", .separatorBefore = true},
         [](W& w) { w.ChooseAngle(AngleUnit::Degrees); }, IsUnit<AngleUnit::Degrees>},
        {{.key = "btnHD", .caption = "弧度", .menu = kState, .description = "三角函数使用弧度", .checkable = true, .band = "状态"},
         [](W& w) { w.ChooseAngle(AngleUnit::Radians); }, IsUnit<AngleUnit::Radians>},
        {{.key = "btnTD", .caption = "梯度", .menu = kState, .description = "三角函数使用梯度", .checkable = true, .band = "状态"},
         [](W& w) { w.ChooseAngle(AngleUnit::Gradians); }, IsUnit<AngleUnit::Gradians>},
        {{.key = tool::kStatistics, .caption = "统计计算", .menu = kOther, .description = "打开统计计算窗口", .band = "工具", .shortCaption = "统计"},
         [](W& w) { w.OpenToolWindow(tool::kStatistics); }},
        {{.key = tool::kConverter, .caption = "汇率、单位 ", .menu = kOther, .description = "打开汇率与单位换算窗口", .band = "工具", .shortCaption = "换算"},
         [](W& w) { w.OpenToolWindow(tool::kConverter); }},
        {{.key = tool::kPlotter, .caption = "函数图像", .menu = kOther, .description = "打开函数图像窗口", .band = "工具", .shortCaption = "函数"},
         [](W& w) { w.OpenToolWindow(tool::kPlotter); }},
        {{.key = tool::kBigNumbers, .caption = "大数运算", .menu = kOther, .description = "打开大数运算窗口", .band = "工具", .shortCaption = "大数"},
         [](W& w) { w.OpenToolWindow(tool::kBigNumbers); }},
        {{.key = tool::kEquations, .caption = "解方程", .menu = kOther, .description = "解方程", .separatorBefore = true},
         [](W& w) { w.OpenToolWindow(tool::kEquations); }},
        {{.key = tool::kOthers, .caption = "杂项功能", .menu = kOther, .description = "杂项功能"},
         [](W& w) { w.OpenToolWindow(tool::kOthers); }},
        {{.key = tool::kAlgebra, .caption = "代数", .menu = kOther, .description = "化简、展开、因式分解、求导，复数与矩阵的精确计算", .shortcut = "Ctrl+Shift+A"},
         [](W& w) { w.OpenToolWindow(tool::kAlgebra); }},
        {{.key = tool::kAbout, .caption = "关于Quorvane", .menu = kHelp, .description = "程序信息"},
         [](W& w) { w.OpenToolWindow(tool::kAbout); }, nullptr, nullptr, true},
        {{.key = "btnhelp", .caption = "使用说明", .menu = kHelp, .description = "打开使用说明", .shortcut = "F1"},
         [](W& w) { w.context_.services.OpenUrlOrSay(w.context_.services.HelpPage()); }, nullptr, nullptr, true},
        {{.key = "btnEmail", .caption = "写信给我", .menu = kHelp, .description = "给作者写信"},
         [](W& w) { w.context_.services.OpenUrlOrSay(platform::MailUrl()); }, nullptr, nullptr, true},
        {{.key = "btnWeb", .caption = "Quorvane 主页", .menu = kHelp, .description = "打开 Quorvane 主页"},
         [](W& w) { w.context_.services.OpenUrlOrSay(QUrl(platform::kHomePage)); }, nullptr, nullptr, true},
    };
    // clang-format on
    return kCommands;
}

std::span<const platform::ToolRow> CalculatorTools() {
    static const std::vector<platform::ToolRow> rows = [] {
        std::vector<platform::ToolRow> all;
        for (const CalculatorWindow::Command& command : CalculatorWindow::Commands())
            all.push_back(command.tool);
        // The maker's menu holds the same tools again.
        for (const CalculatorWindow::Command& command : CalculatorWindow::Commands()) {
            if (command.maker)
                all.push_back({.key = command.tool.key, .caption = "", .menu = kMaker});
        }
        return all;
    }();
    return rows;
}

void CalculatorWindow::SyncTools() {
    for (const Command& command : Commands()) {
        const QString key = QString::fromLatin1(command.tool.key);
        if (command.checkedBy != nullptr) tools_->setChecked(key, command.checkedBy(*this));
        if (command.enabledBy != nullptr) tools_->setEnabled(key, command.enabledBy(*this));
    }
}

void CalculatorWindow::ToolClick(const QString& key) {
    const EntryAction action(*this);
    for (const Command& command : Commands()) {
        if (key == QLatin1String(command.tool.key)) {
            if (command.run != nullptr) command.run(*this);
            break;
        }
    }
    SyncTools();  // a check item clicked again keeps its check
    FocusEntry();
}

void CalculatorWindow::OpenToolWindow(const char* key) {
    if (context_.openToolWindow) context_.openToolWindow(QString::fromLatin1(key));
}

void CalculatorWindow::SetMode(Mode mode) {
    const bool normal = mode == Mode::Normal;
    entry_->setLocked(normal);
    if (normal) {
        entry_->setText(QStringLiteral("0,"));
    } else {
        memoryLabel_->clear();  // the memory value itself stays
        arithmetic_.ForgetPendingOperation();
        entry_->setText(QString());
    }
    ShowState({mode, Base::Decimal});
    FocusEntry();
}

void CalculatorWindow::ChooseBase(Base base) {
    std::u16string entry = EntryText();
    arithmetic_.ConvertBase(entry, CurrentBase(), base);
    SetEntryText(entry);
    ShowState({state_.mode, base});
}

void CalculatorWindow::ChooseAngle(AngleUnit unit) {
    context_.angleUnit = unit;
    ShowAngle();
}

void CalculatorWindow::ShowAngle() {
    angleLabel_->setText(AngleCaption(context_.angleUnit));
    SyncTools();
}

void CalculatorWindow::Undo() {
    context_.registers.RedoText = EntryText();
    restoring_ = true;
    SetEntryText(context_.registers.UndoText);
    restoring_ = false;
    EnableHistory(false, true);
}

void CalculatorWindow::Redo() {
    context_.registers.UndoText = EntryText();
    restoring_ = true;
    SetEntryText(context_.registers.RedoText);
    restoring_ = false;
    EnableHistory(true, false);
}

void CalculatorWindow::EnableHistory(bool undo, bool redo) {
    tools_->setEnabled(QString::fromLatin1(tool::kUndo), undo);
    tools_->setEnabled(QString::fromLatin1(tool::kRedo), redo);
}

}  // namespace quorvane::calculator

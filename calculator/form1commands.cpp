// The toolbar commands of the calculator window: modes, bases, angle unit, clipboard, undo,
// tool windows, help, web and mail.
#include <QLabel>
#include <QUrl>
#include <string_view>

#include "calculator/form1.h"
#include "calculator/toolkeys.h"
#include "controls/xpcmdbutton.h"
#include "platform/dialogs.h"
#include "platform/expressionentry.h"
#include "platform/tools.h"
#include "quorvane/version.h"

namespace quorvane::calculator {

namespace {

constexpr const char* kEdit = "编辑(&E)";
constexpr const char* kState = "状态(&V)";
constexpr const char* kOther = "其它功能";
constexpr const char* kHelp = "帮助(&H)";
constexpr const char* kMaker = "Quorvane";

// clang-format off
const platform::ToolRow kTools[] = {
    {.key = tool::kCopy, .caption = "复制", .menu = kEdit, .description = "把整个表达式复制到剪贴板", .band = "标准", .shortcut = "Ctrl+C"},
    {.key = tool::kPaste, .caption = "粘贴", .menu = kEdit, .description = "在光标处粘贴剪贴板中的文字", .band = "标准", .shortcut = "Ctrl+V"},
    {.key = tool::kUndo, .caption = "撤销运算", .menu = kEdit, .description = "撤销上一步", .band = "标准", .separatorBefore = true, .shortCaption = "撤销", .shortcut = "Ctrl+Z"},
    {.key = tool::kRedo, .caption = "恢复运算", .menu = kEdit, .description = "恢复撤销的一步", .band = "标准", .shortCaption = "恢复", .shortcut = "Ctrl+Y"},
    {.key = tool::kExpressionMode, .caption = "表达式计算模式", .menu = kState, .description = "输入整个表达式，按“=”计算", .checkable = true, .band = "状态", .shortCaption = "表达式"},
    {.key = tool::kNormalMode, .caption = "普通计算模式", .menu = kState, .description = "像普通计算器一样逐键计算", .checkable = true, .band = "状态", .shortCaption = "普通"},
    {.key = tool::kDecimal, .caption = "十进制计算模式", .menu = kState, .description = "十进制", .checkable = true, .band = "状态", .separatorBefore = true, .shortCaption = "十"},
    {.key = tool::kOctal, .caption = "八进制计算模式", .menu = kState, .description = "八进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "八"},
    {.key = tool::kBinary, .caption = "二进制计算模式", .menu = kState, .description = "二进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "二"},
    {.key = tool::kHexadecimal, .caption = "十六进制计算模式", .menu = kState, .description = "十六进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "十六"},
    {.key = tool::kDegrees, .caption = "角度", .menu = kState, .description = "三角函数使用角度", .checkable = true, .band = "状态", .separatorBefore = true},
    {.key = tool::kRadians, .caption = "弧度", .menu = kState, .description = "三角函数使用弧度", .checkable = true, .band = "状态"},
    {.key = tool::kGradians, .caption = "梯度", .menu = kState, .description = "梯度", .checkable = true, .band = "状态"},
    {.key = tool::kStatistics, .caption = "统计计算", .menu = kOther, .description = "打开统计计算窗口", .band = "工具", .shortCaption = "统计"},
    {.key = tool::kConverter, .caption = "汇率、单位 ", .menu = kOther, .description = "打开汇率与单位换算窗口", .band = "工具", .shortCaption = "换算"},
    {.key = tool::kPlotter, .caption = "函数图像", .menu = kOther, .description = "打开函数图像窗口", .band = "工具", .shortCaption = "函数"},
    {.key = tool::kBigNumbers, .caption = "大数运算", .menu = kOther, .description = "打开大数运算窗口", .band = "工具", .shortCaption = "大数"},
    {.key = tool::kEquations, .caption = "解方程", .menu = kOther, .description = "解方程", .separatorBefore = true},
    {.key = tool::kOthers, .caption = "杂项功能", .menu = kOther, .description = "杂项功能"},
    {.key = tool::kAbout, .caption = "关于Quorvane", .menu = kHelp, .description = "程序信息"},
    {.key = tool::kHelp, .caption = "使用说明", .menu = kHelp, .description = "打开使用说明", .shortcut = "F1"},
    {.key = tool::kMail, .caption = "写信给我", .menu = kHelp, .description = "给作者写信"},
    {.key = tool::kWeb, .caption = "Quorvane 主页", .menu = kHelp, .description = "打开 Quorvane 主页"},
    {.key = tool::kAbout, .caption = "", .menu = kMaker},
    {.key = tool::kHelp, .caption = "", .menu = kMaker},
    {.key = tool::kMail, .caption = "", .menu = kMaker},
    {.key = tool::kWeb, .caption = "", .menu = kMaker},
};
// clang-format on

}  // namespace

std::span<const platform::ToolRow> CalculatorTools() {
    return kTools;
}

QUrl MailUrl() {
    const QString subject =
        QStringLiteral("我有事找你，正在使用%1版").arg(QString::fromLatin1(kShownVersion));
    return QUrl::fromEncoded(
        ("mailto:" + kMailAddress.toUtf8() + "?subject=" + QUrl::toPercentEncoding(subject)),
        QUrl::StrictMode);
}

// The command of each tool key.
std::span<const Form1::ToolCommand> Form1::ToolCommands() {
    static constexpr ToolCommand kCommands[] = {
        {tool::kExpressionMode, [](Form1& w) { w.SetMode(Mode::Expression); }},
        {tool::kNormalMode, [](Form1& w) { w.SetMode(Mode::Normal); }},
        {tool::kDecimal, [](Form1& w) { w.ChooseBase(Base::Decimal); }},
        {tool::kOctal, [](Form1& w) { w.ChooseBase(Base::Octal); }},
        {tool::kBinary, [](Form1& w) { w.ChooseBase(Base::Binary); }},
        {tool::kHexadecimal, [](Form1& w) { w.ChooseBase(Base::Hexadecimal); }},
        {tool::kDegrees, [](Form1& w) { w.ChooseAngle(tool::kDegrees); }},
        {tool::kRadians, [](Form1& w) { w.ChooseAngle(tool::kRadians); }},
        {tool::kGradians, [](Form1& w) { w.ChooseAngle(tool::kGradians); }},
        {tool::kCopy, [](Form1& w) { w.context_.services.clipboard.SetText(w.Text1->text()); }},
        {tool::kPaste,
         [](Form1& w) { w.Text1->insertAtCursor(w.context_.services.clipboard.Text()); }},
        {tool::kUndo, [](Form1& w) { w.Undo(); }},
        {tool::kRedo, [](Form1& w) { w.Redo(); }},
        {tool::kStatistics, [](Form1& w) { w.OpenToolWindow(tool::kStatistics); }},
        {tool::kConverter, [](Form1& w) { w.OpenToolWindow(tool::kConverter); }},
        {tool::kPlotter, [](Form1& w) { w.OpenToolWindow(tool::kPlotter); }},
        {tool::kBigNumbers, [](Form1& w) { w.OpenToolWindow(tool::kBigNumbers); }},
        {tool::kEquations, [](Form1& w) { w.OpenToolWindow(tool::kEquations); }},
        {tool::kAbout, [](Form1& w) { w.OpenToolWindow(tool::kAbout); }},
        {tool::kOthers, [](Form1& w) { w.OpenToolWindow(tool::kOthers); }},
        {tool::kHelp,
         [](Form1& w) {
             w.OpenUrl(QUrl::fromLocalFile(w.context_.services.programDirectory +
                                           QStringLiteral("/readme.htm")));
         }},
        {tool::kWeb, [](Form1& w) { w.OpenUrl(QUrl(kHomePage)); }},
        {tool::kMail, [](Form1& w) { w.OpenUrl(MailUrl()); }},
    };
    return kCommands;
}

void Form1::ToolClick(const QString& key) {
    const EntryAction action(*this);
    for (const ToolCommand& command : ToolCommands()) {
        if (key == QLatin1String(command.key)) {
            command.run(*this);
            break;
        }
    }
    FocusEntry();
}

void Form1::OpenToolWindow(const char* key) {
    if (context_.openToolWindow) context_.openToolWindow(QString::fromLatin1(key));
}

void Form1::OpenUrl(const QUrl& url) {
    if (!context_.services.desktop.OpenUrl(url)) {
        context_.services.dialogs.ShowMessage(
            QStringLiteral("无法打开 %1").arg(url.toDisplayString()));
    }
}

void Form1::SetMode(Mode mode) {
    const bool normal = mode == Mode::Normal;
    activebar21->setChecked(QString::fromLatin1(tool::kExpressionMode), !normal);
    activebar21->setChecked(QString::fromLatin1(tool::kNormalMode), normal);
    Text1->setLocked(normal);
    for (Base base : kBases) {
        activebar21->setChecked(BaseTool(base), base == Base::Decimal);
        activebar21->setEnabled(BaseTool(base), normal);
    }
    if (normal) {
        Text1->setText(QStringLiteral("0,"));
    } else {
        Label5->clear();  // the memory value itself stays
        arithmetic_.ForgetPendingOperation();
        Text1->setText(QString());
    }
    ShowState({mode, Base::Decimal});
    FocusEntry();
}

void Form1::ChooseBase(Base base) {
    for (Base other : kBases)
        activebar21->setChecked(BaseTool(other), other == base);
    std::u16string entry = EntryText();
    arithmetic_.ConvertBase(entry, CurrentBase(), base);
    SetEntryText(entry);
    ShowState({state_.mode, base});
}

void Form1::ChooseAngle(const char* key) {
    for (const char* angle : {tool::kDegrees, tool::kRadians, tool::kGradians})
        activebar21->setChecked(QString::fromLatin1(angle), std::string_view(angle) == key);
    // Gradians change nothing else: the evaluator keeps the unit that Label3 shows.
    if (std::string_view(key) == tool::kDegrees) Label3->setText(kDegreesCaption);
    if (std::string_view(key) == tool::kRadians) Label3->setText(kRadiansCaption);
}

void Form1::Undo() {
    context_.registers.RedoText = EntryText();
    restoring_ = true;
    SetEntryText(context_.registers.UndoText);
    restoring_ = false;
    EnableHistory(false, true);
}

void Form1::Redo() {
    context_.registers.UndoText = EntryText();
    restoring_ = true;
    SetEntryText(context_.registers.RedoText);
    restoring_ = false;
    EnableHistory(true, false);
}

void Form1::EnableHistory(bool undo, bool redo) {
    activebar21->setEnabled(QString::fromLatin1(tool::kUndo), undo);
    activebar21->setEnabled(QString::fromLatin1(tool::kRedo), redo);
}

}  // namespace quorvane::calculator

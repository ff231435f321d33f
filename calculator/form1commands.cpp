// The toolbar commands of the calculator window: modes, bases, angle unit, clipboard, undo,
// tool windows, help, web and mail.
#include <QLabel>
#include <QUrl>
#include <algorithm>

#include "calculator/form1.h"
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
    {.key = "btncopy", .caption = "复制", .menu = kEdit, .description = "把整个表达式复制到剪贴板", .band = "标准", .shortcut = "Ctrl+C"},
    {.key = "btnpaste", .caption = "粘贴", .menu = kEdit, .description = "在光标处粘贴剪贴板中的文字", .band = "标准", .shortcut = "Ctrl+V"},
    {.key = "btnundo", .caption = "撤销运算", .menu = kEdit, .description = "撤销上一步", .band = "标准", .separatorBefore = true, .shortCaption = "撤销", .shortcut = "Ctrl+Z"},
    {.key = "btnredo", .caption = "恢复运算", .menu = kEdit, .description = "恢复撤销的一步", .band = "标准", .shortCaption = "恢复", .shortcut = "Ctrl+Y"},
    {.key = "btnBDS", .caption = "表达式计算模式", .menu = kState, .description = "输入整个表达式，按“=”计算", .checkable = true, .band = "状态", .shortCaption = "表达式"},
    {.key = "btncommon", .caption = "普通计算模式", .menu = kState, .description = "像普通计算器一样逐键计算", .checkable = true, .band = "状态", .shortCaption = "普通"},
    {.key = "btn10", .caption = "十进制计算模式", .menu = kState, .description = "十进制", .checkable = true, .band = "状态", .separatorBefore = true, .shortCaption = "十"},
    {.key = "btn8", .caption = "八进制计算模式", .menu = kState, .description = "八进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "八"},
    {.key = "btn2", .caption = "二进制计算模式", .menu = kState, .description = "二进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "二"},
    {.key = "btn16", .caption = "十六进制计算模式", .menu = kState, .description = "十六进制（普通计算模式）", .checkable = true, .band = "状态", .shortCaption = "十六"},
    {.key = "btnJD", .caption = "角度", .menu = kState, .description = "三角函数使用角度", .checkable = true, .band = "状态", .separatorBefore = true},
    {.key = "btnHD", .caption = "弧度", .menu = kState, .description = "三角函数使用弧度", .checkable = true, .band = "状态"},
    {.key = "btnTD", .caption = "梯度", .menu = kState, .description = "梯度", .checkable = true, .band = "状态"},
    {.key = "btnTJ", .caption = "统计计算", .menu = kOther, .description = "打开统计计算窗口", .band = "工具", .shortCaption = "统计"},
    {.key = "btnHL", .caption = "汇率、单位 ", .menu = kOther, .description = "打开汇率与单位换算窗口", .band = "工具", .shortCaption = "换算"},
    {.key = "btnfun", .caption = "函数图像", .menu = kOther, .description = "打开函数图像窗口", .band = "工具", .shortCaption = "函数"},
    {.key = "btnlarge", .caption = "大数运算", .menu = kOther, .description = "打开大数运算窗口", .band = "工具", .shortCaption = "大数"},
    {.key = "btnfangcheng", .caption = "解方程", .menu = kOther, .description = "解方程", .separatorBefore = true},
    {.key = "btnothers", .caption = "杂项功能", .menu = kOther, .description = "杂项功能"},
    {.key = "btnabout", .caption = "关于Quorvane", .menu = kHelp, .description = "程序信息"},
    {.key = "btnhelp", .caption = "使用说明", .menu = kHelp, .description = "打开使用说明", .shortcut = "F1"},
    {.key = "btnEmail", .caption = "写信给我", .menu = kHelp, .description = "给作者写信"},
    {.key = "btnWeb", .caption = "Quorvane 主页", .menu = kHelp, .description = "打开 Quorvane 主页"},
    {.key = "btnabout", .caption = "", .menu = kMaker},
    {.key = "btnhelp", .caption = "", .menu = kMaker},
    {.key = "btnEmail", .caption = "", .menu = kMaker},
    {.key = "btnWeb", .caption = "", .menu = kMaker},
};
// clang-format on

}  // namespace

std::span<const platform::ToolRow> CalculatorTools() {
    return kTools;
}

QUrl MailUrl() {
    const QString subject = QStringLiteral("我有事找你，正在使用%1.%2%3版")
                                .arg(kVersionMajor)
                                .arg(kVersionMinor)
                                .arg(kVersionRevision);
    return QUrl::fromEncoded(
        ("mailto:" + kMailAddress.toUtf8() + "?subject=" + QUrl::toPercentEncoding(subject)),
        QUrl::StrictMode);
}

void Form1::ToolClick(const QString& key) {
    if (key == QLatin1String("btnBDS")) {
        SetExpressionMode();
    } else if (key == QLatin1String("btncommon")) {
        SetNormalMode();
    } else if (const auto base = std::find_if(std::begin(kBases), std::end(kBases),
                                              [&key](Base b) { return BaseTool(b) == key; });
               base != std::end(kBases)) {
        ChooseBase(*base);
    } else if (key == QLatin1String("btnJD") || key == QLatin1String("btnHD") ||
               key == QLatin1String("btnTD")) {
        ChooseAngle(key);
    } else if (key == QLatin1String("btncopy")) {
        context_.services.clipboard.SetText(Text1->text());
    } else if (key == QLatin1String("btnpaste")) {
        Text1->insertAtCursor(context_.services.clipboard.Text());
    } else if (key == QLatin1String("btnundo")) {
        Undo();
    } else if (key == QLatin1String("btnredo")) {
        Redo();
    } else if (key == QLatin1String("btnTJ") || key == QLatin1String("btnHL") ||
               key == QLatin1String("btnfun") || key == QLatin1String("btnlarge") ||
               key == QLatin1String("btnabout")) {
        if (context_.openToolWindow) context_.openToolWindow(key);
        return;  // the tool window takes the focus
    } else if (key == QLatin1String("btnhelp")) {
        OpenUrl(QUrl::fromLocalFile(context_.services.programDirectory +
                                    QStringLiteral("/readme.htm")));
    } else if (key == QLatin1String("btnWeb")) {
        OpenUrl(QUrl(kHomePage));
    } else if (key == QLatin1String("btnEmail")) {
        OpenUrl(MailUrl());
    }
    FocusEntry();
}

void Form1::OpenUrl(const QUrl& url) {
    if (!context_.services.desktop.OpenUrl(url)) {
        context_.services.dialogs.ShowMessage(
            QStringLiteral("无法打开 %1").arg(url.toDisplayString()));
    }
}

void Form1::SetExpressionMode() {
    activebar21->setChecked(QStringLiteral("btnBDS"), true);
    activebar21->setChecked(QStringLiteral("btncommon"), false);
    Label1->setText(kExpressionCaption);
    Text1->setLocked(false);
    for (Base base : kBases) {
        activebar21->setChecked(BaseTool(base), base == Base::Decimal);
        activebar21->setEnabled(BaseTool(base), false);
    }
    Label2->setText(BaseCaption(Base::Decimal));
    Label5->clear();  // the memory value itself stays
    context_.registers.PendingOperator.clear();
    context_.evaluator.State().OperandX = 0.0;
    Text1->setText(QString());
    FocusEntry();
    ApplyKeyEnabling();
}

void Form1::SetNormalMode() {
    activebar21->setChecked(QStringLiteral("btnBDS"), false);
    activebar21->setChecked(QStringLiteral("btncommon"), true);
    Label1->setText(kNormalCaption);
    Text1->setLocked(true);
    for (Base base : kBases) {
        activebar21->setChecked(BaseTool(base), base == Base::Decimal);
        activebar21->setEnabled(BaseTool(base), true);
    }
    Label2->setText(BaseCaption(Base::Decimal));
    Text1->setText(QString());
    Text1->insertAtCursor(QStringLiteral("0,"));
    FocusEntry();
    ApplyKeyEnabling();
}

void Form1::ChooseBase(Base base) {
    for (Base other : kBases)
        activebar21->setChecked(BaseTool(other), other == base);
    std::u16string entry = EntryText();
    arithmetic_.ConvertBase(entry, CurrentBase(), base);
    SetEntryText(entry);
    Label2->setText(BaseCaption(base));
    ApplyKeyEnabling();
}

void Form1::ChooseAngle(const QString& key) {
    activebar21->setChecked(QStringLiteral("btnJD"), key == QLatin1String("btnJD"));
    activebar21->setChecked(QStringLiteral("btnHD"), key == QLatin1String("btnHD"));
    activebar21->setChecked(QStringLiteral("btnTD"), key == QLatin1String("btnTD"));
    // Gradians change nothing else: the evaluator keeps the unit that Label3 shows.
    if (key == QLatin1String("btnJD")) Label3->setText(kDegreesCaption);
    if (key == QLatin1String("btnHD")) Label3->setText(kRadiansCaption);
}

void Form1::Undo() {
    context_.registers.RedoText = EntryText();
    SetEntryText(context_.registers.UndoText);
    activebar21->setEnabled(QStringLiteral("btnundo"), false);
    activebar21->setEnabled(QStringLiteral("btnredo"), true);
}

void Form1::Redo() {
    context_.registers.UndoText = EntryText();
    SetEntryText(context_.registers.RedoText);
    activebar21->setEnabled(QStringLiteral("btnundo"), true);
    activebar21->setEnabled(QStringLiteral("btnredo"), false);
}

}  // namespace quorvane::calculator

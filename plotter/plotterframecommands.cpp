// The plotter frame's command table: every tool (menus, toolbar, tips) with the collaborator's
// command it runs, and how a tool click finds and runs it.
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <tuple>
#include <variant>

#include "platform/dialogs.h"
#include "platform/tools.h"
#include "plotter/analysiscommands.h"
#include "plotter/axescommands.h"
#include "plotter/colourcommands.h"
#include "plotter/curvecommands.h"
#include "plotter/picturecommands.h"
#include "plotter/plotfilecommands.h"
#include "plotter/plotterframe.h"
#include "plotter/windowcommands.h"

namespace quorvane::plotter {

namespace {

// What a row runs: a command of one of the frame's collaborators, given the active plot window.
template <class Owned>
struct RunOf;
template <class... Part>
struct RunOf<std::tuple<std::unique_ptr<Part>...>> {
    using type = std::variant<void (Part::*)(PlotWindow*)...>;
};

}  // namespace

// One tool of the frame and what it runs. `bandPlace` orders the toolbar (0: not on it);
// `checkedBy` is the switch a check item shows.
struct PlotterFrame::Command {
    platform::ToolRow tool;
    RunOf<decltype(PlotterFrame::parts_)>::type run;
    int bandPlace = 0;
    bool PlotterState::*checkedBy = nullptr;
};

namespace {

constexpr const char* kFile = "文件(&F)";
constexpr const char* kEdit = "编辑(&E)";
constexpr const char* kSettings = "设置(&S)";
constexpr const char* kAxes = "设置(&S)/坐标系设置";
constexpr const char* kWindow = "窗口(&W)";
constexpr const char* kHelp = "帮助(&H)";
constexpr const char* kAnalysis = "分析(&A)";
constexpr const char* kBar = "barStandard";

// The collaborator a row's command belongs to.
template <class Member>
struct PartOf;
template <class Part>
struct PartOf<void (Part::*)(PlotWindow*)> {
    using type = Part;
};

}  // namespace

std::span<const PlotterFrame::Command> PlotterFrame::Commands() {
    using Windows = WindowCommands;
    using Axes = AxesCommands;
    using Files = PlotFileCommands;
    using Picture = PictureCommands;
    using Curves = CurveCommands;
    using Colours = ColourCommands;
    using Analysis = AnalysisCommands;
    // clang-format off
    static const Command kCommands[] = {
        {{.key = "miFNew", .caption = "新建文件", .menu = kFile, .description = "新建函数文件", .shortcut = "Ctrl+N"}, &Windows::NewWindow, 1},
        {{.key = "miFOpen", .caption = "打开文件...", .menu = kFile, .description = "打开函数文件", .shortcut = "Ctrl+O"}, &Files::OpenFile, 2},
        {{.key = "miFPicsave", .caption = "保存图像文件", .menu = kFile, .separatorBefore = true}, &Picture::SavePicture},
        {{.key = "miFSave", .caption = "保存文件...", .menu = kFile, .description = "保存当前函数文件", .shortcut = "Ctrl+S"}, &Files::SaveFile, 3},
        {{.key = "miFSaveAs", .caption = "文件另存为...", .menu = kFile, .description = "当前函数文件另存为..."}, &Files::SaveFileAs},
        {{.key = "miFPrint", .caption = "打印...", .menu = kFile, .description = "打印函数图像", .separatorBefore = true, .shortcut = "Ctrl+P"}, &Picture::Print, 4},
        {{.key = "miFExit", .caption = "退出", .menu = kFile, .description = "关闭所有函数文件并退出", .separatorBefore = true}, &Windows::Exit},
        {{.key = "miEBuild", .caption = "建立坐标系", .menu = kEdit}, &Axes::BuildStandard, 7},
        {{.key = "miEHighBuild", .caption = "高精度自定义坐标系", .menu = kEdit}, &Axes::BuildCustom},
        {{.key = "miENewfun", .caption = "新建函数", .menu = kEdit, .description = "新建函数图像"}, &Curves::NewDefinition, 8},
        {{.key = "miERefun", .caption = "修改函数", .menu = kEdit, .description = "修改函数图像"}, &Curves::EditDefinition, 9},
        {{.key = "miEfunMove", .caption = "函数图像移动", .menu = kEdit}, &Curves::MoveCopy},
        {{.key = "miEDrawpipoint", .caption = "绘制三角函数坐标点", .menu = kEdit}, &Axes::PiMarks},
        {{.key = "miECut", .caption = "剪切", .menu = kEdit, .description = "将函数图像剪切到剪切板", .separatorBefore = true}, &Picture::CutPicture, 5},
        {{.key = "miECopy", .caption = "复制", .menu = kEdit, .description = "将函数图像复制到剪切板", .shortcut = "Ctrl+C"}, &Picture::CopyPicture, 6},
        {{.key = "miEClear", .caption = "清除图像", .menu = kEdit, .description = "清除当前函数图像", .separatorBefore = true}, &Picture::ClearPicture, 10},
        {{.key = "miEClearFun", .caption = "清除函数线", .menu = kEdit}, &Curves::ClearGraph},
        {{.key = "miRedraw", .caption = "重绘函数图像", .menu = kEdit, .description = "重回当前函数图像"}, &Curves::Redraw, 11},
        {{.key = "miEFunColor", .caption = "函数图像颜色", .menu = kSettings}, &Colours::ChooseFunColour},
        {{.key = "miSXYColor", .caption = "坐标轴颜色", .menu = kSettings}, &Colours::ChooseAxisColour},
        {{.key = "miSNewColor", .caption = "推导函数图像颜色", .menu = kSettings}, &Colours::ChooseNewColour},
        {{.key = "miSkeduColor", .caption = "坐标系刻度颜色", .menu = kSettings}, &Colours::ChooseTickColour},
        {{.key = "miSWebcolor", .caption = "网格颜色", .menu = kSettings}, &Colours::ChooseGridColour},
        {{.key = "miZSetYuan", .caption = "定义坐标系原点位置", .menu = kAxes}, &Axes::ArmOrigin},
        {{.key = "miZSetX", .caption = "定义X轴单位长度", .menu = kAxes}, &Axes::ArmXUnit},
        {{.key = "miZSetY", .caption = "定义Y轴单位长度", .menu = kAxes}, &Axes::ArmYUnit},
        {{.key = "miZXY", .caption = "X轴单位长度和Y轴自动相等", .menu = kAxes, .checkable = true}, &Axes::ToggleEqualUnits, 0, &PlotterState::EqualUnits},
        {{.key = "miZJiZuo", .caption = "使用极坐标系 ", .menu = kAxes, .checkable = true}, &Axes::TogglePolar, 0, &PlotterState::PolarCoordinates},
        {{.key = "miZup", .caption = "坐标系上移", .menu = kAxes}, &Axes::ShiftUp},
        {{.key = "miZleft", .caption = "坐标系左移", .menu = kAxes}, &Axes::ShiftLeft},
        {{.key = "miEViewWeb", .caption = "显示普通坐标系网格", .menu = kSettings, .shortCaption = "显示坐标系网格"}, &Axes::Grid, 12},
        {{.key = "miEDrawpiweb", .caption = "显示三角函数坐标系网格", .menu = kSettings}, &Axes::PiGrid},
        {{.key = "miSLegend", .caption = "显示图例", .menu = kSettings, .description = "两个或更多函数时在图像上显示图例", .checkable = true}, &Curves::ToggleLegend, 0, &PlotterState::ShowLegend},
        {{.key = "miTrace", .caption = "跟踪", .menu = kSettings, .description = "指针移动时在函数图像上显示对应的点", .checkable = true, .separatorBefore = true}, &Analysis::ToggleTrace, 14, &PlotterState::TraceOn},
        {{.key = "miZoomIn", .caption = "放大", .menu = kAxes, .description = "以窗口中心为准放大坐标系（图像窗口中按 + 键）", .separatorBefore = true}, &Axes::ZoomIn},
        {{.key = "miZoomOut", .caption = "缩小", .menu = kAxes, .description = "以窗口中心为准缩小坐标系（图像窗口中按 - 键）"}, &Axes::ZoomOut},
        {{.key = "miAZero", .caption = "零点", .menu = kAnalysis, .description = "可见范围内函数的零点"}, &Analysis::FindZerosCommand},
        {{.key = "miAExtrema", .caption = "极值", .menu = kAnalysis, .description = "可见范围内函数的极大值和极小值"}, &Analysis::FindExtremaCommand},
        {{.key = "miAAxes", .caption = "与坐标轴交点", .menu = kAnalysis}, &Analysis::FindAxesCommand},
        {{.key = "miAIntersect", .caption = "与另一函数的交点…", .menu = kAnalysis}, &Analysis::FindIntersectionsCommand},
        {{.key = "miAIntegral", .caption = "定积分…", .menu = kAnalysis}, &Analysis::FindIntegralCommand},
        {{.key = "miATable", .caption = "数值表…", .menu = kAnalysis, .separatorBefore = true}, &Analysis::ShowValueTable},
        {{.key = "miADerivative", .caption = "导函数", .menu = kAnalysis, .description = "把选中函数的导函数作为一条虚线加入窗口", .separatorBefore = true}, &Analysis::AddDerivative},
        {{.key = "miATangent", .caption = "切线", .menu = kAnalysis, .description = "跟踪时在跟踪点作选中函数的切线"}, &Analysis::AddTangent},
        {{.key = "miAMark", .caption = "标记到图像", .menu = kAnalysis, .description = "把分析标记画进函数图像", .separatorBefore = true}, &Analysis::MarkIntoPicture},
        {{.key = "miAClear", .caption = "清除标记", .menu = kAnalysis}, &Analysis::ClearMarks},
        {{.key = "miWNew", .caption = "新窗口", .menu = kWindow}, &Windows::NewWindow},
        {{.key = "miWTileH", .caption = "排列窗口1", .menu = kWindow}, &Windows::TileHorizontally},
        {{.key = "miWTileV", .caption = "排列窗口2", .menu = kWindow}, &Windows::TileVertically},
        {{.key = "miWCascade", .caption = "排列窗口3", .menu = kWindow}, &Windows::Cascade},
        {{.key = "miWArrangeIcons", .caption = "排列图标"}, &Windows::ArrangeIcons},
        {{.key = "miHHelp", .caption = "帮助", .menu = kHelp, .description = "帮助文件"}, &Windows::Help, 13},
        {{.key = "miHAbout", .caption = "关于...", .menu = kHelp, .description = "软件信息"}, &Windows::About},
    };
    // clang-format on
    return kCommands;
}

std::vector<platform::ToolRow> PlotterFrame::ToolRows() {
    std::vector<platform::ToolRow> rows;
    std::vector<const Command*> band;
    for (const Command& command : Commands()) {
        rows.push_back(command.tool);
        if (command.bandPlace > 0) band.push_back(&command);
    }
    // The toolbar has its own order: each of its tools comes again, for the band only.
    std::sort(band.begin(), band.end(),
              [](const Command* a, const Command* b) { return a->bandPlace < b->bandPlace; });
    for (const Command* command : band)
        rows.push_back({.key = command->tool.key, .band = kBar});
    return rows;
}

void PlotterFrame::FinishTools() {
    QToolBar* bar = tools_->band(QString::fromUtf8(kBar));
    bar->setWindowTitle(QStringLiteral("标准"));  // what a screen reader names the band
    // Both drop-downs sit after the first seven tools of the band.
    const QString before = bar->actions().value(7)->objectName();
    tools_->AddDropDown(QString::fromUtf8(kBar), QStringLiteral("barZuoBiao"),
                        QStringLiteral("坐标系设置"), QString::fromUtf8(kAxes),
                        QStringLiteral("坐标系设置"), before);
    tools_->AddDropDown(QString::fromUtf8(kBar), QStringLiteral("barColour"),
                        QStringLiteral("颜色设置"), QString::fromUtf8(kSettings),
                        QStringLiteral("各种颜色属性设定"), before);
    tools_->menu(QString::fromUtf8(kAxes))->setObjectName(QStringLiteral("ZuoBiao"));
    windowMenu_ = tools_->menu(QString::fromUtf8(kWindow));
}

void PlotterFrame::ToolClick(const QString& key) {
    // A command's dialogs and the evaluator's messages stand over the frame.
    const platform::Dialogs::Over over(context_.services.dialogs, this);
    for (const Command& command : Commands()) {
        if (key != QLatin1String(command.tool.key)) continue;
        PlotWindow* plot = ActivePlot();
        std::visit(
            [this, plot](auto run) { (Of<typename PartOf<decltype(run)>::type>().*run)(plot); },
            command.run);
        return;
    }
}

void PlotterFrame::SyncChecks() {
    for (const Command& command : Commands()) {
        if (command.checkedBy != nullptr)
            tools_->setChecked(QString::fromUtf8(command.tool.key),
                               context_.state.*command.checkedBy);
    }
}

}  // namespace quorvane::plotter

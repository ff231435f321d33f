#include "plotter/plotterframe.h"

#include <QAction>
#include <QActionGroup>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "platform/keyboardlocks.h"
#include "platform/tools.h"
#include "plotter/analysiscommands.h"
#include "plotter/axescommands.h"
#include "plotter/colourcommands.h"
#include "plotter/curvecommands.h"
#include "plotter/functiondialog.h"
#include "plotter/functionlist.h"
#include "plotter/picturecommands.h"
#include "plotter/plotfilecommands.h"
#include "plotter/plotwindow.h"
#include "plotter/windowcommands.h"

namespace quorvane::plotter {

namespace {

constexpr int kStatusIntervalMs = 500;
constexpr QSize kFrameSize(900, 640);
constexpr char kSecondRow[] = "barStandardMore";
// What a band takes beyond its tools: its handle, its margins, the frame's edges.
constexpr int kBandMargin = 48;

// The width the band's tools take in one row.
int ToolsWidth(QToolBar* bar) {
    int width = 0;
    for (QAction* tool : bar->actions()) {
        if (QWidget* shown = bar->widgetForAction(tool)) width += shown->sizeHint().width() + 1;
    }
    return width;
}

// The band's tools in two rows while the frame is too narrow for one (a small screen, a large
// scale factor), in one row again once it is wide enough: none hides behind "»". Tools move
// from the end of the first row to the start of the second, so the order reads the same.
void FitBandRows(QMainWindow& frame, QToolBar* first) {
    if (first == nullptr) return;
    const int room = frame.width() - kBandMargin;
    auto* second = frame.findChild<QToolBar*>(QString::fromLatin1(kSecondRow));
    if (second == nullptr) {
        if (ToolsWidth(first) <= room) return;
        second = new QToolBar(first->windowTitle() + QStringLiteral("（第二行）"), &frame);
        second->setObjectName(QString::fromLatin1(kSecondRow));
        second->setMovable(first->isMovable());
        frame.addToolBarBreak();
        frame.addToolBar(second);
    }
    // Back to the first row while it has room, then on to the second while it has none.
    while (!second->actions().isEmpty()) {
        QAction* next = second->actions().first();
        QWidget* shown = second->widgetForAction(next);
        if (ToolsWidth(first) + (shown != nullptr ? shown->sizeHint().width() : 0) > room) break;
        second->removeAction(next);
        first->addAction(next);
    }
    while (ToolsWidth(first) > room && first->actions().size() > 1) {
        QAction* last = first->actions().last();
        first->removeAction(last);
        second->insertAction(second->actions().value(0), last);
    }
    second->setVisible(!second->actions().isEmpty());
}

QLabel* StatusLabel(QStatusBar* band, const char* name) {
    auto* label = new QLabel(band);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setContentsMargins(6, 0, 6, 0);
    band->addPermanentWidget(label);
    return label;
}

}  // namespace

PlotterFrame::PlotterFrame(PlotterContext context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("MDIFrmfun"));
    setWindowTitle(kFrameCaption);
    resize(kFrameSize);
    // A frame starts with the default colours, its two check items as designed and no pointer
    // mode armed; the function record and its file name stay from an earlier frame.
    context_.state.Colours = {};
    context_.state.Modes = {};
    context_.state.EqualUnits = true;
    context_.state.PolarCoordinates = false;
    context_.state.TraceOn = false;
    context_.state.ShowLegend = true;

    const std::vector<platform::ToolRow> rows = ToolRows();
    tools_ = new platform::Tools(this, rows);
    tools_->setObjectName(QStringLiteral("activebar21"));
    setMenuBar(tools_->menuBar());
    tools_->menuBar()->setObjectName(QStringLiteral("mnuMain"));
    for (QToolBar* band : findChildren<QToolBar*>())
        addToolBar(band);
    FinishTools();
    for (QToolButton* more : findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("更多工具"));
    connect(tools_, &platform::Tools::toolClick, this, &PlotterFrame::ToolClick);
    SyncChecks();

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setAccessibleName(QStringLiteral("函数图像窗口"));
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { LayoutPlotWindow(); });

    windowList_ = new QActionGroup(this);
    connect(windowMenu_, &QMenu::aboutToShow, this, &PlotterFrame::RebuildWindowList);

    list_ = new FunctionList(this);
    addDockWidget(Qt::RightDockWidgetArea, list_);
    list_->hide();
    connect(list_, &FunctionList::CurveSelected, this, [this](int index) {
        if (PlotWindow* plot = ActivePlot()) plot->SelectCurve(index);
    });
    BuildCommands();
    // The list's rows act on the active window's curves.
    CurveCommands& curves = Of<CurveCommands>();
    connect(list_, &FunctionList::VisibilityAsked, this, [this, &curves](int index, bool visible) {
        curves.ShowCurve(ActivePlot(), index, visible);
    });
    connect(list_, &FunctionList::ColourAsked, this,
            [this, &curves](int index) { curves.RecolourCurve(ActivePlot(), index); });
    connect(list_, &FunctionList::EditAsked, this,
            [this, &curves](int index) { curves.EditCurve(ActivePlot(), index); });
    connect(list_, &FunctionList::RemoveAsked, this,
            [this, &curves](int index) { curves.RemoveCurve(ActivePlot(), index); });
    connect(area_, &QMdiArea::subWindowActivated, this,
            [this, &curves] { curves.ShowCurveList(ActivePlot()); });

    BuildStatusBand();
    FitToolBand();
    Of<WindowCommands>().NewWindow(nullptr);
    // The curves of the window that was active when the last frame closed.
    if (context_.state.KeptCurves != nullptr && ActivePlot() != nullptr) {
        ActivePlot()->curves() = *context_.state.KeptCurves;
        ActivePlot()->CurvesChanged();
    }
}

void PlotterFrame::BuildCommands() {
    CommandHost& host = *this;
    platform::Services& services = context_.services;
    std::get<std::unique_ptr<WindowCommands>>(parts_) = std::make_unique<WindowCommands>(
        *area_,
        PlotWindowContext{services.dialogs, context_.messages, context_.state, context_.angleUnit},
        services, context_.showAbout, host);
    std::get<std::unique_ptr<PlotFileCommands>>(parts_) =
        std::make_unique<PlotFileCommands>(services, context_.messages, context_.state, host);
    std::get<std::unique_ptr<PictureCommands>>(parts_) =
        std::make_unique<PictureCommands>(services);
    std::get<std::unique_ptr<AxesCommands>>(parts_) = std::make_unique<AxesCommands>(
        services.dialogs, context_.evaluator, context_.messages, context_.state, host);
    std::get<std::unique_ptr<CurveCommands>>(parts_) = std::make_unique<CurveCommands>(
        services.dialogs, context_.evaluator, context_.state, *list_, host);
    std::get<std::unique_ptr<ColourCommands>>(parts_) =
        std::make_unique<ColourCommands>(services.dialogs, context_.state);
    std::get<std::unique_ptr<AnalysisCommands>>(parts_) = std::make_unique<AnalysisCommands>(
        AnalysisContext{services, context_.evaluator, context_.messages, context_.state,
                        context_.angleUnit, context_.exactDerivative},
        host);
}

void PlotterFrame::FitToolBand() {
    // Wide enough for every tool of the band, so none hides behind "»", yet within the screen.
    int band = 0;
    for (QToolBar* bar : findChildren<QToolBar*>())
        band += ToolsWidth(bar);
    resize(FittingTheScreen(
        *this, QSize(std::max(kFrameSize.width(), band + kBandMargin), kFrameSize.height())));
}

PlotterFrame::~PlotterFrame() {
    if (PlotWindow* plot = ActivePlot())
        context_.state.KeptCurves = std::make_shared<CurveList>(plot->curves());
    // The base destructor closes the plot windows, which activates the others; the signals of
    // the area, the list and the windows must not reach this frame's commands any more.
    area_->disconnect(this);
    list_->disconnect(this);
    for (PlotWindow* plot : PlotWindows())
        plot->disconnect(this);
}

PlotWindow* PlotterFrame::ActivePlot() const {
    QMdiSubWindow* sub = area_->activeSubWindow();
    if (sub == nullptr) {
        // Without the focus (the frame not active, or in tests) the last active one still counts.
        const QList<QMdiSubWindow*> order = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!order.isEmpty()) sub = order.last();
    }
    return sub != nullptr ? qobject_cast<PlotWindow*>(sub->widget()) : nullptr;
}

QList<PlotWindow*> PlotterFrame::PlotWindows() const {
    QList<PlotWindow*> windows;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* plot = qobject_cast<PlotWindow*>(sub->widget())) windows << plot;
    }
    return windows;
}

void PlotterFrame::LayoutPlotWindow() {
    if (isMinimized()) return;
    PlotWindow* plot = ActivePlot();
    if (plot == nullptr || plot->parentWidget()->isMinimized()) return;
    plot->LayoutPlotWindow();
}

void PlotterFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    for (QToolBar* band : findChildren<QToolBar*>()) {
        if (band->objectName() != QLatin1String(kSecondRow) && band->parent() == this) {
            FitBandRows(*this, band);
            break;
        }
    }
    LayoutPlotWindow();
}

void PlotterFrame::Adopt(PlotWindow& plot) {
    // A resized window lays itself out, and the active one is laid out too.
    connect(&plot, &PlotWindow::Resized, this, [this] { LayoutPlotWindow(); });
    connect(&plot, &PlotWindow::WindowChangeAsked, this,
            [this](PlotWindow* changed, const UserWindow& next) {
                Of<AxesCommands>().ChangeWindow(changed, next);
            });
    connect(&plot, &PlotWindow::MarksCleared, this,
            [this] { Of<AnalysisCommands>().ClearMarks(ActivePlot()); });
    connect(&plot, &PlotWindow::CurveListChanged, this, [this](PlotWindow* changed) {
        if (changed == ActivePlot()) Of<CurveCommands>().ShowCurveList(changed);
    });
    connect(&plot, &PlotWindow::TraceEndAsked, this, [this] {
        if (context_.state.TraceOn) Of<AnalysisCommands>().ToggleTrace(ActivePlot());
    });
}

FunctionDialog& PlotterFrame::OpenDefinitionDialog() {
    if (dialog_ == nullptr) {
        dialog_ = new FunctionDialog(
            {context_.services.dialogs, context_.evaluator, context_.messages, context_.state,
             context_.angleUnit, [this] { return ActivePlot(); }},
            this);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    return *dialog_;
}

void PlotterFrame::RebuildWindowList() {
    // The entries belong to their group: deleting them takes them out of the menu.
    qDeleteAll(windowList_->actions());
    const QList<QMdiSubWindow*> subs = area_->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty()) return;
    auto* separator = new QAction(windowList_);
    separator->setSeparator(true);
    windowMenu_->addAction(separator);
    int number = 1;
    for (QMdiSubWindow* sub : subs) {
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()),
                                  windowList_);
        entry->setProperty("plotWindow", true);
        entry->setCheckable(true);
        entry->setChecked(sub == area_->activeSubWindow());
        windowMenu_->addAction(entry);
        connect(entry, &QAction::triggered, area_, [this, sub] { area_->setActiveSubWindow(sub); });
    }
}

void PlotterFrame::BuildStatusBand() {
    QStatusBar* band = statusBar();
    band->setObjectName(QStringLiteral("statusBand"));
    capsLock_ = StatusLabel(band, "capsLock");
    numLock_ = StatusLabel(band, "numLock");
    date_ = StatusLabel(band, "date");
    UpdateStatusBand();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PlotterFrame::UpdateStatusBand);
    timer->start(kStatusIntervalMs);
}

void PlotterFrame::UpdateStatusBand() {
    const std::optional<platform::KeyboardLocks> locks = platform::ReadKeyboardLocks();
    // Screen readers read the states as the labels show them.
    const auto show = [](QLabel* label, const QString& text) {
        if (label->text() == text) return;
        label->setText(text);
        label->setAccessibleName(text);
    };
    const auto state = [](const QString& name, std::optional<bool> on) {
        return on ? name + (*on ? QStringLiteral("锁定 开") : QStringLiteral("锁定 关"))
                  : name + QStringLiteral("锁定 --");
    };
    show(capsLock_, state(QStringLiteral("大写"),
                          locks ? std::optional<bool>(locks->capsLock) : std::nullopt));
    show(numLock_,
         state(QStringLiteral("数字"), locks ? std::optional<bool>(locks->numLock) : std::nullopt));
    show(date_, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

}  // namespace quorvane::plotter

#include "plotter/windowcommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "plotter/commandhost.h"
#include "plotter/tiling.h"

namespace quorvane::plotter {

namespace {

constexpr QSize kPlotWindowSize(560, 400);
// Smallest sizes a tiled window keeps before the tiling wraps into another column or row.
constexpr int kTileMinHeight = 120;
constexpr int kTileMinWidth = 160;

}  // namespace

void WindowCommands::NewWindow(PlotWindow* /*active*/) {
    auto* plot = new PlotWindow(windows_);
    // Two windows are never titled alike: "新函数", then "新函数 2", "新函数 3", … the first free.
    QStringList titles;
    for (const QMdiSubWindow* open : area_.subWindowList()) {
        if (open->widget() != nullptr) titles << open->widget()->windowTitle();
    }
    QString title = kNewPlotCaption;
    for (int n = 2; titles.contains(title); ++n)
        title = QStringLiteral("%1 %2").arg(kNewPlotCaption).arg(n);
    plot->setWindowTitle(title);
    QMdiSubWindow* sub = area_.addSubWindow(plot);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setAccessibleName(title);
    host_.Adopt(*plot);
    plot->SetTracing(windows_.state.TraceOn);
    sub->resize(kPlotWindowSize);
    plot->StartWithStandardSystem();
    sub->show();
    KeepInside(sub);
    area_.setActiveSubWindow(sub);
    host_.LayoutPlotWindow();
}

void WindowCommands::KeepInside(QMdiSubWindow* sub) const {
    // The area places a new window below and right of the last one: it is moved back (and made
    // smaller where it must) so that all of it is in the frame.
    const QSize room = area_.viewport()->size();
    if (room.isEmpty() || !area_.isVisible()) return;
    QRect place(sub->pos(), sub->size().boundedTo(room));
    if (place.right() >= room.width()) place.moveLeft(room.width() - place.width());
    if (place.bottom() >= room.height()) place.moveTop(room.height() - place.height());
    sub->setGeometry(place);
}

void WindowCommands::Tile(bool horizontally) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (!sub->isMinimized() && !sub->isHidden()) windows.prepend(sub);  // the active first
    }
    const QSize room = area_.viewport()->size();
    const int count = static_cast<int>(windows.size());
    const std::vector<TileRect> tiles =
        horizontally ? plotter::TileHorizontally(count, room.width(), room.height(), kTileMinHeight)
                     : plotter::TileVertically(count, room.width(), room.height(), kTileMinWidth);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        QMdiSubWindow* sub = windows[static_cast<qsizetype>(i)];
        if (sub->isMaximized()) sub->showNormal();
        sub->setGeometry(tiles[i].x, tiles[i].y, tiles[i].width, tiles[i].height);
    }
}

void WindowCommands::TileHorizontally(PlotWindow* /*active*/) {
    Tile(true);
}

void WindowCommands::TileVertically(PlotWindow* /*active*/) {
    Tile(false);
}

void WindowCommands::Cascade(PlotWindow* /*active*/) {
    // Qt's own cascade shrinks every window to a sliver as their number grows; these keep a size
    // a graph can be read at, each window's title bar showing under the next one.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (!sub->isMinimized() && !sub->isHidden()) windows << sub;  // the active last
    }
    const QSize room = area_.viewport()->size();
    const int step = host_.Window().style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    const std::vector<TileRect> places =
        plotter::Cascade(static_cast<int>(windows.size()), room.width(), room.height(), step);
    for (std::size_t i = 0; i < places.size(); ++i) {
        QMdiSubWindow* sub = windows[static_cast<qsizetype>(i)];
        if (sub->isMaximized()) sub->showNormal();
        sub->setGeometry(places[i].x, places[i].y, places[i].width, places[i].height);
        sub->raise();
    }
}

void WindowCommands::ArrangeIcons(PlotWindow* /*active*/) {
    // Minimised windows in a row along the bottom, wrapping upwards.
    const QSize room = area_.viewport()->size();
    int x = 0;
    int y = room.height();
    for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height());
        x += size.width();
    }
}

void WindowCommands::Help(PlotWindow* /*active*/) {
    services_.OpenUrlOrSay(services_.HelpPage());
}

void WindowCommands::About(PlotWindow* /*active*/) {
    if (showAbout_) showAbout_();
}

void WindowCommands::Exit(PlotWindow* /*active*/) {
    host_.Window().close();
}

}  // namespace quorvane::plotter

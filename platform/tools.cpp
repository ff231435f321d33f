#include "platform/tools.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace quorvane::platform {

namespace {

// Toolbar buttons show the caption without its access-key mark: a closing "(&X)" goes whole,
// any other '&' alone. Plain string work: a regular expression here would load and compile PCRE
// for every tool at start-up.
QString PlainCaption(const QString& caption) {
    QString plain = caption;
    const qsizetype size = plain.size();
    if (size >= 4 && plain.at(size - 4) == u'(' && plain.at(size - 3) == u'&' &&
        plain.at(size - 1) == u')')
        plain.chop(4);
    plain.remove(QLatin1Char('&'));
    return plain;
}

}  // namespace

Tools::Tools(QWidget* host, std::span<const ToolRow> tools)
    : QObject(host), host_(host), menuBar_(new QMenuBar(host)) {
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    for (const ToolRow& tool : tools) {
        QAction* action = tools_.value(QString::fromUtf8(tool.key));
        if (action == nullptr) action = makeTool(tool);

        if (tool.menu != nullptr) {
            QMenu* menu = menuFor(QString::fromUtf8(tool.menu));
            if (tool.separatorBefore) menu->addSeparator();
            menu->addAction(action);
        }
        if (tool.band != nullptr) {
            const QString bandName = QString::fromUtf8(tool.band);
            QToolBar*& bar = bands_[bandName];
            if (bar == nullptr) {
                bar = new QToolBar(bandName, host);
                bar->setObjectName(bandName);
                bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
                bar->setMovable(false);
            }
            if (tool.separatorBefore && !bar->actions().isEmpty()) bar->addSeparator();
            bar->addAction(action);
        }
    }
}

QAction* Tools::makeTool(const ToolRow& tool) {
    const QString key = QString::fromUtf8(tool.key);
    auto* action = new QAction(QString::fromUtf8(tool.caption), host_);
    action->setObjectName(key);
    action->setCheckable(tool.checkable);
    const QString description = QString::fromUtf8(tool.description ? tool.description : "");
    action->setToolTip(description.isEmpty() ? PlainCaption(action->text()) : description);
    action->setStatusTip(description);
    action->setIconText(tool.shortCaption ? QString::fromUtf8(tool.shortCaption)
                                          : PlainCaption(action->text()));
    if (tool.shortcut != nullptr) {
        action->setShortcut(QKeySequence(QString::fromLatin1(tool.shortcut)));
        host_->addAction(action);  // the shortcut works wherever the window has the focus
    }
    if (tool.checkable) {
        // A checkable tool keeps the state the host sets: however it is toggled (a click, its
        // menu item, assistive technology), the toggle is taken back and runs the command.
        connect(action, &QAction::toggled, this, [this, action, key](bool checked) {
            if (hostSetting_) return;
            hostSetting_ = true;
            action->setChecked(!checked);
            hostSetting_ = false;
            emit toolClick(key);
        });
    } else {
        connect(action, &QAction::triggered, this, [this, key] { emit toolClick(key); });
    }
    tools_.insert(key, action);
    return action;
}

QMenu* Tools::menuFor(const QString& path) {
    if (QMenu* known = menus_.value(path)) return known;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QMenu* menu = slash < 0 ? menuBar_->addMenu(path)
                            : menuFor(path.left(slash))->addMenu(path.mid(slash + 1));
    menus_.insert(path, menu);
    return menu;
}

QToolButton* Tools::AddDropDown(const QString& band, const QString& name, const QString& caption,
                                const QString& menuPath, const QString& description,
                                const QString& beforeKey) {
    QToolBar* bar = bands_.value(band);
    QMenu* dropped = menus_.value(menuPath);
    if (bar == nullptr || dropped == nullptr) return nullptr;
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(description);
    button->setStatusTip(description);
    button->setAccessibleName(caption);
    button->setMenu(dropped);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* before = tools_.value(beforeKey);
    if (before != nullptr && bar->actions().contains(before)) {
        bar->insertWidget(before, button);
        // A screen reader reads the band in its widgets' order: the button goes where it shows.
        if (QWidget* next = bar->widgetForAction(before)) button->stackUnder(next);
    } else {
        bar->addWidget(button);
    }
    return button;
}

bool Tools::checked(const QString& key) const {
    const QAction* action = tool(key);
    return action != nullptr && action->isChecked();
}

void Tools::setChecked(const QString& key, bool checked) {
    QAction* action = tool(key);
    if (action == nullptr) return;
    hostSetting_ = true;
    action->setChecked(checked);
    hostSetting_ = false;
}

bool Tools::enabled(const QString& key) const {
    const QAction* action = tool(key);
    return action != nullptr && action->isEnabled();
}

void Tools::setEnabled(const QString& key, bool enabled) {
    if (QAction* action = tool(key)) action->setEnabled(enabled);
}

void Tools::click(const QString& key) {
    if (QAction* action = tool(key); action != nullptr && action->isEnabled()) action->trigger();
}

}  // namespace quorvane::platform

#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace quorvane::platform {

// One tool of a menu-and-toolbar bar: found by its key, which is also its objectName.
struct ToolRow {
    const char* key = nullptr;
    const char* caption = nullptr;      // with "&" for the access key in menus
    const char* menu = nullptr;         // the menu it sits in, e.g. "编辑(&E)", a submenu after a
                                        // "/": "设置(&S)/坐标系设置"; null for none
    const char* description = nullptr;  // tooltip and status text
    bool checkable = false;
    const char* band = nullptr;  // the toolbar band it also sits on; null for menu only
    bool separatorBefore = false;
    const char* shortCaption = nullptr;  // the toolbar button's text; the caption when null
    const char* shortcut = nullptr;      // e.g. "Ctrl+C"
};

// The menus and toolbar bands of one window, built from a table of tools. Every tool click
// comes out of the one toolClick signal with the tool's key. A key listed again puts the same
// tool into one more menu or band.
class Tools final : public QObject {
    Q_OBJECT

  public:
    explicit Tools(QWidget* host, std::span<const ToolRow> tools);

    QMenuBar* menuBar() const { return menuBar_; }
    QToolBar* band(const QString& name) const { return bands_.value(name); }
    QAction* tool(const QString& key) const { return tools_.value(key); }
    // A menu or submenu by its path, as the table names it.
    QMenu* menu(const QString& path) const { return menus_.value(path); }
    // A band button that drops down a menu of the table, put before the tool `beforeKey`.
    QToolButton* AddDropDown(const QString& band, const QString& name, const QString& caption,
                             const QString& menuPath, const QString& description,
                             const QString& beforeKey);

    bool checked(const QString& key) const;
    void setChecked(const QString& key, bool checked);
    bool enabled(const QString& key) const;
    void setEnabled(const QString& key, bool enabled);

    // As if the user clicked the tool: nothing happens when it is disabled.
    void click(const QString& key);

  signals:
    void toolClick(const QString& key);

  private:
    QMenu* menuFor(const QString& path);
    QAction* makeTool(const ToolRow& tool);

    QWidget* host_;
    QMenuBar* menuBar_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> bands_;
    QHash<QString, QAction*> tools_;
    bool hostSetting_ = false;
};

}  // namespace quorvane::platform

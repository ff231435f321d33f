#pragma once

// The "杂项功能" window: the calculation history (search, put back into the calculator, delete,
// clear, export) and the table of constants (search, insert into the calculator's entry).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/services.h"

class QLineEdit;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace quorvane::platform {
class Dialogs;
}
namespace quorvane::controls {
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::history {

class HistoryStore;
class EntryModel;

// What the window may do to the calculator's entry.
struct CalculatorEntry {
    // Replaces the entry's text.
    std::function<void(const QString& text)> put;
    // Inserts at the entry's cursor.
    std::function<void(const QString& text)> insert;
};

class HistoryWindow : public QWidget {
    Q_OBJECT

  public:
    HistoryWindow(platform::Services& services, HistoryStore& store, CalculatorEntry entry,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // The history list again from the database, with the search text.
    void Reload();
    // The buttons' clicks.
    void RemoveSelected();
    void ClearAll();
    void Export();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildWindow();
    QWidget* BuildHistoryPage();
    QWidget* BuildConstantsPage();
    controls::SkinnedPushButton* Button(const char* name, const char* caption,
                                        void (HistoryWindow::*click)());
    static QLineEdit* SearchBox(const char* name, const char* accessibleName,
                                const char* placeholder);
    void PutEntry(int row, bool result);
    void InsertConstant(int row);
    void FilterConstants(const QString& search);

    platform::Services& services_;
    std::unique_ptr<platform::Dialogs> dialogs_;
    HistoryStore& store_;
    CalculatorEntry entry_;

    // The store's revision the list was read at.
    std::int64_t shownRevision_ = -1;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLineEdit* historySearch_ = nullptr;
    QTableView* historyList_ = nullptr;
    EntryModel* historyModel_ = nullptr;
    controls::SkinnedPushButton *deleteButton_ = nullptr, *clearButton_ = nullptr,
                                *exportButton_ = nullptr;
    QLineEdit* constantSearch_ = nullptr;
    QTableWidget* constantList_ = nullptr;
};

}  // namespace quorvane::history

#pragma once

// The "数值表" window: x and f(x) of the plotter's function in a table, copied as TAB-separated
// text for a spreadsheet or the statistics tool's "智能提取". Owned by the plotter frame, one
// instance, filled again by each "数值表…".

#include <QDialog>
#include <vector>

#include "plotter/valuetable.h"

class QPushButton;
class QTableView;

namespace quorvane::platform {
class Clipboard;
}

namespace quorvane::plotter {

class ValueTableModel;

// A dialog that stays open beside the plot windows (not modal); Esc closes it.
class ValueTableWindow : public QDialog {
    Q_OBJECT

  public:
    ValueTableWindow(platform::Clipboard& clipboard, QWidget* parent);
    ~ValueTableWindow() override;

    // Shows the rows of `expression`'s table.
    void ShowRows(const QString& expression, std::vector<TableRow> rows);
    const std::vector<TableRow>& Rows() const;
    QTableView* table() const { return table_; }
    // The whole table onto the clipboard.
    void CopyAll();

  private:
    platform::Clipboard& clipboard_;
    ValueTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace quorvane::plotter

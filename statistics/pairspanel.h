#pragma once

// The statistics window's tab "双变量": a two-column table of x and y, the regression model, its
// results and the predictions from it.

#include <QWidget>
#include <optional>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "statistics/regression.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace quorvane::statistics {

class PairsPanel : public QWidget {
    Q_OBJECT

  public:
    PairsPanel(platform::Services& services, Evaluator& evaluator, QWidget* parent = nullptr);

    void Compute();
    void PredictFromX();
    void PredictFromY();
    // The pairs of a copied two-column range, after the rows already there.
    void PasteRows();
    void DeleteSelectedRows();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt's item views report their cells as shown to assistive technology while their tab is
    // hidden (and a table its corner button): the rows are parked outside the list meanwhile.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void AddEmptyRow();
    void RowEdited(int row);
    // After Enter in a cell: on to y, or to the next row's x.
    void MoveOn();
    std::vector<Pair> TablePairs(std::size_t& skipped) const;
    void ShowSkipped(std::size_t skipped);
    std::optional<std::u16string> Operand(QLineEdit* box);

    platform::Services& services_;
    Evaluator& evaluator_;
    QTreeWidget* table_ = nullptr;
    QComboBox* model_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* skippedNote_ = nullptr;
    QLineEdit *xBox_ = nullptr, *yBox_ = nullptr;
    QLabel *yHat_ = nullptr, *xHat_ = nullptr;
    std::optional<Fit> fit_;
    std::vector<std::pair<QString, QString>> parkedRows_;
    bool parked_ = false;
};

}  // namespace quorvane::statistics

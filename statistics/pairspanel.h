#pragma once

// The statistics window's tab "双变量": a two-column table of x and y, the regression model, its
// results and the predictions from it.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "statistics/regression.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace quorvane::statistics {

// Draws the (x, y) points and the fitted curve, an expression of A, in the plotter.
using ShowPairsInPlotter = std::function<void(const std::vector<std::pair<double, double>>& points,
                                              const std::u16string& fitted)>;

class PairsPanel : public QWidget {
    Q_OBJECT

  public:
    // Without `showInPlotter` the button "在函数图像中显示" is disabled.
    PairsPanel(platform::Services& services, Evaluator& evaluator,
               ShowPairsInPlotter showInPlotter = nullptr, QWidget* parent = nullptr);

    void Compute();
    void PredictFromX();
    void PredictFromY();
    // The pairs of a copied two-column range, after the rows already there.
    void PasteRows();
    void DeleteSelectedRows();
    // The pairs and the curve fitted to them (fitted first when needed) in the plotter.
    void ShowInPlotter();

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
    ShowPairsInPlotter showInPlotter_;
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

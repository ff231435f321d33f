#pragma once

// The statistics window: a list of numbers, typed one at a time as expressions or taken from the
// clipboard as digit runs or table cells, and its count, sum, sum of squares, mean, variance and
// two standard deviations, reduced by the one evaluator.

#include <QWidget>
#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "platform/services.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace quorvane::platform {
class ExpressionEntry;
}
namespace quorvane::controls {
class xp_canvas;
class xpcmdbutton;
class xptopbuttons;
}  // namespace quorvane::controls

namespace quorvane::statistics {

// The colouring works with 8-bit positions, so the entry holds no more.
inline constexpr int kEntryLimit = 255;

class frmtong : public QWidget {
    Q_OBJECT

  public:
    frmtong(platform::Services& services, Evaluator& evaluator, QWidget* parent = nullptr);
    ~frmtong() override;

    // The clicks of the buttons; those of btnadd, btndel and btnrun do nothing while the button
    // is disabled.
    void AddEntry();
    void DeleteSelected();
    void Compute();
    void TakeRuns();
    void TakeCells();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    controls::xpcmdbutton* Button(const char* name, const char* caption, void (frmtong::*click)());
    QListWidget* List(const char* name, const char* spoken);
    void EntryClicked(QListWidgetItem* item);
    void ResultClicked(QListWidgetItem* item);
    void Append(const std::vector<std::u16string>& numbers);
    std::vector<std::u16string> Entries() const;

    platform::Services& services_;
    Evaluator& evaluator_;

    controls::xp_canvas* frame_ = nullptr;
    controls::xptopbuttons* closeButton_ = nullptr;
    platform::ExpressionEntry* entry_ = nullptr;
    QListWidget* entries_ = nullptr;
    QListWidget* results_ = nullptr;
    // Says, without a box to dismiss, how many cells "智能提取" left out.
    QLabel* skippedNote_ = nullptr;
    controls::xpcmdbutton *addButton_ = nullptr, *deleteButton_ = nullptr,
                          *computeButton_ = nullptr;
    controls::xpcmdbutton *takeRunsButton_ = nullptr, *takeCellsButton_ = nullptr;
};

}  // namespace quorvane::statistics

#pragma once

// The statistics window: a list of numbers, typed one at a time as expressions or taken from the
// clipboard as digit runs or table cells, and its count, sum, sum of squares, mean, variance and
// two standard deviations, reduced by the one evaluator, with its order statistics beneath (the
// tab "单变量"); the regression of (x, y) pairs ("双变量") and the probability distributions
// ("概率分布") on tabs of their own.

#include <QWidget>
#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "platform/services.h"
#include "statistics/pairspanel.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

namespace quorvane::controls {
class ExpressionEntry;
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::statistics {

// The colouring works with 8-bit positions, so the entry holds no more.
inline constexpr int kEntryLimit = 255;

class StatisticsWindow : public QWidget {
    Q_OBJECT

  public:
    // `showInPlotter` draws the two-variable tab's data and fit in the plotter; without it the
    // tab's button for that is disabled.
    StatisticsWindow(platform::Services& services, Evaluator& evaluator,
                     ShowPairsInPlotter showInPlotter = nullptr, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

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
    void BuildWindow(ShowPairsInPlotter showInPlotter);
    QWidget* BuildOneVariable();
    controls::SkinnedPushButton* Button(const char* name, const char* caption,
                                        void (StatisticsWindow::*click)());
    QListWidget* List(const char* name, const char* spoken);
    void EntryClicked(QListWidgetItem* item);
    void ResultClicked(QListWidgetItem* item);
    void Append(const std::vector<std::u16string>& numbers);
    std::vector<std::u16string> Entries() const;

    platform::Services& services_;
    Evaluator& evaluator_;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    controls::ExpressionEntry* entry_ = nullptr;
    QListWidget* entries_ = nullptr;
    QListWidget* results_ = nullptr;
    // The second group of lines, beneath the seven.
    QListWidget* moreResults_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    // Says, without a box to dismiss, how many cells "智能提取" left out.
    QLabel* skippedNote_ = nullptr;
    controls::SkinnedPushButton *addButton_ = nullptr, *deleteButton_ = nullptr,
                                *computeButton_ = nullptr;
    controls::SkinnedPushButton *takeRunsButton_ = nullptr, *takeCellsButton_ = nullptr;
};

}  // namespace quorvane::statistics

#pragma once

// The equation solver "解方程": every real root of an equation in A on an interval, every root
// of a polynomial of degree 1 to 10, and linear systems of 2 to 10 unknowns (exact fractions
// where the entries are exact), on three pages of one skinned window. The analysis library
// answers; this window reads its entries, lists the lines, and copies a clicked line's value.

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/solving.h"
#include "engine/evaluator.h"
#include "platform/longrun.h"
#include "platform/services.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QTabWidget;

namespace quorvane::platform {
class Dialogs;
}  // namespace quorvane::platform
namespace quorvane::controls {
class ExpressionEntry;
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::solver {

// The x range a plot window shows, while one is open.
using VisibleRange = std::function<std::optional<std::pair<double, double>>()>;
// Draws the expression in the plotter between the bounds and marks the x values on its axis.
using ShowInPlotter = std::function<void(const std::u16string& expression, double lower,
                                         double upper, const std::vector<double>& marks)>;

struct SolverContext {
    platform::Services& services;
    // The angle unit of the calculator, as the evaluator asks it: the solver starts from it, and
    // a unit chosen in the solver is the solver's own.
    AngleQuestion angleUnit;
    VisibleRange visibleRange = nullptr;    // none: the interval starts at -10 to 10
    ShowInPlotter showInPlotter = nullptr;  // none: "在函数图像中显示" is disabled
    // The polynomial tab's result lines with exact roots put in, from the coefficients' texts
    // ("x1 = (1+√5)/2 ≈ 1.61803398874989"); none: the decimals alone.
    std::function<std::vector<std::u16string>(const std::vector<std::u16string>& coefficients,
                                              const std::vector<std::u16string>& lines)>
        exactRoots = nullptr;
};

inline constexpr int kMaxCoefficients = 11;
inline constexpr int kMaxUnknowns = 10;

class SolverWindow : public QWidget {
    Q_OBJECT

  public:
    explicit SolverWindow(SolverContext context, QWidget* parent = nullptr);
    ~SolverWindow() override;

    // The "求 解" of each page, and of the page shown (Enter).
    void SolveEquation();
    void SolvePolynomial();
    void SolveLinearSystem();
    void SolveShownPage();
    // "在函数图像中显示": draws the equation's function and marks its roots.
    void ShowEquationInPlotter();

    QTabWidget* pages() const { return pages_; }
    bool running() const { return run_.running(); }
    // The unit the solver's trigonometric functions use, shown beside the interval.
    AngleUnit angleUnit() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildEquationPage();
    QWidget* BuildPolynomialPage();
    QWidget* BuildLinearPage();
    controls::SkinnedPushButton* Button(const char* name, const char* caption,
                                        void (SolverWindow::*click)());
    QListWidget* ResultList(const char* name, const char* spoken);
    QLineEdit* Field(const QString& name, const QString& spoken, const QString& text = {});
    void ShowDegree(int degree);
    void ShowUnknowns(int count);
    void TakeVisibleRange();
    void TakeCalculatorUnit();
    QStringList EquationInputs() const;
    void ResultClicked(QListWidgetItem* item);
    // Lists the answer's lines, or shows its problem over the window; false for a problem.
    bool Show(QListWidget* list, const analysis::Answer& answer);

    SolverContext context_;
    std::unique_ptr<platform::Dialogs> dialogs_;  // shown over this window
    platform::StoppableRun run_{this};
    bool boundsTyped_ = false;  // the user changed the interval: it no longer follows the plotter
    bool unitChosen_ = false;   // the user chose a unit here: it no longer follows the calculator
    AngleQuestion unitQuestion_;
    std::vector<double> lastRoots_;  // the real roots listed, for the inputs in solvedFor_
    QStringList solvedFor_;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    QTabWidget* pages_ = nullptr;

    controls::ExpressionEntry* equation_ = nullptr;
    QLineEdit* lower_ = nullptr;
    QLineEdit* upper_ = nullptr;
    QComboBox* angleBox_ = nullptr;
    controls::SkinnedPushButton* solveEquation_ = nullptr;
    controls::SkinnedPushButton* showInPlotter_ = nullptr;
    QListWidget* roots_ = nullptr;

    QSpinBox* degree_ = nullptr;
    QGridLayout* coefficientGrid_ = nullptr;
    std::array<QLabel*, kMaxCoefficients> powerLabels_{};
    std::array<QLineEdit*, kMaxCoefficients> coefficients_{};  // [k]: the coefficient of A^k
    QListWidget* polynomialRoots_ = nullptr;

    QSpinBox* unknowns_ = nullptr;
    std::array<QLabel*, kMaxUnknowns + 1> columnLabels_{};
    std::array<std::array<QLineEdit*, kMaxUnknowns + 1>, kMaxUnknowns> cells_{};
    QListWidget* solution_ = nullptr;
};

}  // namespace quorvane::solver

#pragma once

// The function definition dialog: an explicit function of "A" or a pair of parametric
// expressions, over the visible range or an interval, sampled at a chosen number of points and
// drawn in the active plot window, with the progress on that window's strip. Esc or the close
// button stops a running sampling; what was computed before is drawn.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/evaluator.h"
#include "platform/longrun.h"
#include "plotter/curvelist.h"
#include "plotter/plotstate.h"
#include "plotter/sampler.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace quorvane::platform {
class Dialogs;
}  // namespace quorvane::platform
namespace quorvane::controls {
class ExpressionEntry;
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::plotter {

class PlotWindow;

struct DefinitionContext {
    platform::Dialogs& dialogs;
    Evaluator& evaluator;
    MessageSink& messages;
    PlotterState& state;
    AngleQuestion angleUnit;
    // The frame's active plot window, or none.
    std::function<PlotWindow*()> activePlot;
};

inline const QString kDefinitionCaption = QStringLiteral("新建函数");
inline const QString kEditCaption = QStringLiteral("修改函数");
inline const QString kExpressionHint =
    QStringLiteral("未知数为“A”，注意为大写字母，注意不要省略任何*号");
inline const QString kNoPlotWindow = QStringLiteral("请先新建一个函数图像窗口，再绘制函数。");
inline const QStringList kPointCounts = {QStringLiteral("200"), QStringLiteral("500"),
                                         QStringLiteral("800"), QStringLiteral("1000"),
                                         QStringLiteral("2000")};

class FunctionDialog : public QWidget {
    Q_OBJECT

  public:
    explicit FunctionDialog(DefinitionContext context, QWidget* parent = nullptr);
    ~FunctionDialog() override;

    // `Command1`: define, sample and draw in the active plot window: a new curve there, or the
    // curve being edited. After a new curve is added, the dialog edits it.
    void DefineAndDraw();
    // "新建函数": the next "完  成" adds a curve to the active window.
    void StartNew();
    // "修改函数": the boxes show curve `index` of `plot`, and "完  成" replaces it.
    void StartEditing(PlotWindow* plot, int index);
    // Asks a running sampling to stop.
    void Cancel() { run_.Stop(); }
    bool running() const { return run_.running(); }

    // The check box shows the parametric switch (after a file was opened).
    void ShowParametricSwitch();
    // The variable labels follow the polar tool: "p=", "θ=", "p=" or "Y=", "X=", "Y=".
    void ShowVariableLabels();

    // The definition as the boxes hold it.
    Definition CurrentDefinition() const;

  private:
    void BuildWindow();
    controls::ExpressionEntry* ExpressionBox(const char* name);
    QLineEdit* BoundBox(int index, const QString& name);
    void ApplyParametricSwitch();
    bool Progress(PlotWindow* plot, int hundredths, platform::LongRun& run);
    void DefineImplicit(PlotWindow* plot, bool editing);

    DefinitionContext context_;
    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    QCheckBox* parametricSwitch_ = nullptr;
    QGroupBox* variableIntervalFrame_ = nullptr;
    QGroupBox* explicitFrame_ = nullptr;
    QGroupBox* parametricFrame_ = nullptr;
    QGroupBox* parameterIntervalFrame_ = nullptr;
    controls::ExpressionEntry* explicitBox_ = nullptr;
    controls::ExpressionEntry* parametricXBox_ = nullptr;
    controls::ExpressionEntry* parametricYBox_ = nullptr;
    QCheckBox* variableIntervalSwitch_ = nullptr;
    QCheckBox* parameterIntervalSwitch_ = nullptr;
    std::array<QLineEdit*, 4> boundBoxes_{};
    std::array<QLabel*, 3> variableLabels_{};
    QComboBox* pointCountBox_ = nullptr;
    QCheckBox* implicitSwitch_ = nullptr;
    controls::ExpressionEntry* implicitBox_ = nullptr;
    controls::SkinnedPushButton* doneButton_ = nullptr;

    platform::StoppableRun run_{this};
    QPointer<PlotWindow> editedWindow_;
    int editedCurve_ = -1;
};

}  // namespace quorvane::plotter

#include "plotter/functiondialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "controls/accessibletable.h"
#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/plotsurface.h"
#include "controls/progressstrip.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/longrun.h"
#include "platform/qtext.h"
#include "plotter/canvas.h"
#include "plotter/implicit.h"
#include "plotter/plotwindow.h"
#include "plotter/region.h"

namespace quorvane::plotter {

using platform::ToQString;
using platform::ToU16;

FunctionDialog::FunctionDialog(DefinitionContext context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), context_(std::move(context)) {
    setObjectName(QStringLiteral("frmAddfun"));
    setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it
    BuildWindow();
    ShowParametricSwitch();
    ShowVariableLabels();
}

FunctionDialog::~FunctionDialog() = default;

controls::ExpressionEntry* FunctionDialog::ExpressionBox(const char* name) {
    auto* box = new controls::ExpressionEntry;
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(kExpressionHint);
    // Enter in an expression box is "完  成".
    connect(box, &controls::ExpressionEntry::returnPressed, this, [this] {
        if (!run_.running()) DefineAndDraw();
    });
    return box;
}

QLineEdit* FunctionDialog::BoundBox(int index, const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
    box->setAccessibleName(name);
    controls::FoldWidthAsTyped(box);
    boundBoxes_[static_cast<std::size_t>(index)] = box;
    return box;
}

void FunctionDialog::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(kDefinitionCaption);
    frame_->AnnounceAsDialog();
    setWindowTitle(kDefinitionCaption);
    closeButton_ = frame_->AddCloseButton([this] { run_.CloseRequested(); }, run_);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 10);

    parametricSwitch_ = new QCheckBox(QStringLiteral("绘制参数方程图像"));
    parametricSwitch_->setObjectName(QStringLiteral("Check1"));
    connect(parametricSwitch_, &QCheckBox::toggled, this, [this](bool checked) {
        context_.state.Parametric = checked;
        ApplyParametricSwitch();
    });
    layout->addWidget(parametricSwitch_);

    // An expression row: its label, whose text follows the polar tool, and the box.
    const auto expressionRow = [this](QGridLayout* grid, int row, int label, const char* name,
                                      controls::ExpressionEntry*& box) {
        variableLabels_[static_cast<std::size_t>(label)] = new QLabel;
        variableLabels_[static_cast<std::size_t>(label)]->setObjectName(
            QStringLiteral("Label1(%1)").arg(label));
        box = ExpressionBox(name);
        variableLabels_[static_cast<std::size_t>(label)]->setBuddy(box);
        grid->addWidget(variableLabels_[static_cast<std::size_t>(label)], row, 0);
        grid->addWidget(box, row, 1);
    };
    // An interval frame "A 区间": lower "< A <" upper.
    const auto intervalFrame = [this](const char* name, int lower, const QString& what) {
        auto* frame = new QGroupBox(QStringLiteral("A 区间"));
        frame->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(frame);
        row->addWidget(BoundBox(lower, what + QStringLiteral("下界")));
        auto* between = new QLabel(QStringLiteral("< A <"));
        between->setObjectName(QStringLiteral("Label2(%1)").arg(lower / 2));
        row->addWidget(between);
        row->addWidget(BoundBox(lower + 1, what + QStringLiteral("上界")));
        return frame;
    };

    explicitFrame_ = new QGroupBox(QStringLiteral("函数方程图像"));
    explicitFrame_->setObjectName(QStringLiteral("Frame2"));
    auto* explicitGrid = new QGridLayout(explicitFrame_);
    expressionRow(explicitGrid, 0, 0, "richFunjiexi", explicitBox_);
    variableIntervalSwitch_ = new QCheckBox(QStringLiteral("自定义自变量区间"));
    variableIntervalSwitch_->setObjectName(QStringLiteral("Xself"));
    explicitGrid->addWidget(variableIntervalSwitch_, 1, 0, 1, 2);
    variableIntervalFrame_ = intervalFrame("Frame1", 0, QStringLiteral("自变量"));
    explicitGrid->addWidget(variableIntervalFrame_, 2, 0, 1, 2);
    layout->addWidget(explicitFrame_);

    parametricFrame_ = new QGroupBox(QStringLiteral("参数方程图像"));
    parametricFrame_->setObjectName(QStringLiteral("Frame3"));
    auto* parametricGrid = new QGridLayout(parametricFrame_);
    expressionRow(parametricGrid, 0, 1, "RichTextBox1", parametricXBox_);
    expressionRow(parametricGrid, 1, 2, "RichTextBox2", parametricYBox_);
    parameterIntervalSwitch_ = new QCheckBox(QStringLiteral("自定义参变量区间"));
    parameterIntervalSwitch_->setObjectName(QStringLiteral("Canself"));
    parametricGrid->addWidget(parameterIntervalSwitch_, 2, 0, 1, 2);
    parameterIntervalFrame_ = intervalFrame("Frame4", 2, QStringLiteral("参变量"));
    parametricGrid->addWidget(parameterIntervalFrame_, 3, 0, 1, 2);
    layout->addWidget(parametricFrame_);

    // An implicit curve F(A,B)=0: B, the vertical coordinate, is a variable here only.
    implicitSwitch_ = new QCheckBox(QStringLiteral("隐函数 F(A,B)=0"));
    implicitSwitch_->setToolTip(QStringLiteral("也可以输入不等式，如 B<A^2，画出满足它的区域"));
    implicitSwitch_->setObjectName(QStringLiteral("chkImplicit"));
    implicitBox_ = ExpressionBox("txtImplicit");
    implicitBox_->setAccessibleName(QStringLiteral("隐函数方程"));
    implicitBox_->setToolTip(QStringLiteral("A 为横坐标，B 为纵坐标，例如 A^2/4+B^2=1"));
    implicitBox_->setEnabled(false);
    connect(implicitSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        implicitBox_->setEnabled(on);
        explicitFrame_->setEnabled(!on && !parametricSwitch_->isChecked());
        parametricFrame_->setEnabled(!on && parametricSwitch_->isChecked());
    });
    layout->addWidget(implicitSwitch_);
    layout->addWidget(implicitBox_);

    auto* bottom = new QHBoxLayout;
    auto* countLabel = new QLabel(QStringLiteral("取点数"));
    pointCountBox_ = new QComboBox;
    pointCountBox_->setObjectName(QStringLiteral("Comfunnumber"));
    pointCountBox_->setAccessibleName(QStringLiteral("取点数"));
    pointCountBox_->addItems(kPointCounts);
    pointCountBox_->setCurrentText(QStringLiteral("500"));
    controls::KeepClosedListUnseen(pointCountBox_);
    countLabel->setBuddy(pointCountBox_);
    bottom->addWidget(countLabel);
    bottom->addWidget(pointCountBox_);
    bottom->addStretch();
    doneButton_ = new controls::SkinnedPushButton;
    doneButton_->setObjectName(QStringLiteral("Command1"));
    doneButton_->SetCaption(QStringLiteral("完  成"));
    doneButton_->setFixedSize(96, 26);
    connect(doneButton_, &controls::SkinnedPushButton::Click, this, &FunctionDialog::DefineAndDraw);
    bottom->addWidget(doneButton_);
    layout->addLayout(bottom);

    for (const auto& [name, text] :
         {std::pair{"Label5", QStringLiteral("注意：自变量为“A”，不得省略任何乘号")},
          std::pair{"Label6", QStringLiteral("注意：强烈建议您仔细阅读说明书后再使用本功能")}}) {
        auto* note = new QLabel(text);
        note->setObjectName(QString::fromLatin1(name));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    // Never taller or wider than the screen, whatever its scale factor.
    setMinimumSize(FittingTheScreen(*this, frame_->HostSizeFor(client->minimumSizeHint())));
    resize(
        FittingTheScreen(*this, frame_->HostSizeFor(client->sizeHint().expandedTo(QSize(400, 0)))));
    frame_->SetClient(client);
}

void FunctionDialog::ApplyParametricSwitch() {
    explicitFrame_->setEnabled(!parametricSwitch_->isChecked());
    parametricFrame_->setEnabled(parametricSwitch_->isChecked());
}

void FunctionDialog::ShowParametricSwitch() {
    parametricSwitch_->setChecked(context_.state.Parametric);
    ApplyParametricSwitch();
}

void FunctionDialog::ShowVariableLabels() {
    const bool polar = context_.state.PolarCoordinates;
    const std::array<QString, 3> texts =
        polar ? std::array<QString, 3>{QStringLiteral("p="), QStringLiteral("θ="),
                                       QStringLiteral("p=")}
              : std::array<QString, 3>{QStringLiteral("Y="), QStringLiteral("X="),
                                       QStringLiteral("Y=")};
    const std::array<QString, 3> frames = {QStringLiteral("函数方程 "), QStringLiteral("参数方程 "),
                                           QStringLiteral("参数方程 ")};
    const std::array<controls::ExpressionEntry*, 3> boxes = {explicitBox_, parametricXBox_,
                                                             parametricYBox_};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        variableLabels_[i]->setText(texts[i]);
        boxes[i]->setAccessibleName(frames[i] + texts[i]);
    }
}

Definition FunctionDialog::CurrentDefinition() const {
    Definition definition;
    definition.Parametric = parametricSwitch_->isChecked();
    definition.PointCount = ToU16(pointCountBox_->currentText());
    if (definition.Parametric) {
        definition.FunExprX = ToU16(parametricXBox_->text());
        definition.FunExpr = ToU16(parametricYBox_->text());
        definition.CustomInterval = parameterIntervalSwitch_->isChecked();
        definition.Lower = ToU16(boundBoxes_[2]->text());
        definition.Upper = ToU16(boundBoxes_[3]->text());
    } else {
        definition.FunExpr = ToU16(explicitBox_->text());
        definition.CustomInterval = variableIntervalSwitch_->isChecked();
        definition.Lower = ToU16(boundBoxes_[0]->text());
        definition.Upper = ToU16(boundBoxes_[1]->text());
    }
    return definition;
}

bool FunctionDialog::Progress(PlotWindow* plot, int hundredths, platform::LongRun& run) {
    // One hundredth of the window's width per hundredth of the samples.
    if (plot->strip()->isHidden()) {
        plot->strip()->SetPixelWidth(0);
        plot->strip()->show();
        plot->strip()->raise();
    }
    // Whole pixels per hundredth, as the strip has always been drawn.
    const int unitWidth = plot->width() / 100;
    plot->strip()->ShowProgress(hundredths, 100, 0, unitWidth);
    run.BetweenSteps();
    return !run_.stopped();
}

void FunctionDialog::DefineAndDraw() {
    if (run_.running()) return;
    const platform::Dialogs::Over over(context_.dialogs, this);
    const QPointer<PlotWindow> plot = context_.activePlot();
    if (plot == nullptr) {
        context_.dialogs.ShowMessage(kNoPlotWindow);
        return;
    }
    const Definition definition = CurrentDefinition();
    // The curve this dialog edits, while it is still in the window it was in; else a new one.
    const bool editing =
        editedWindow_ == plot && editedCurve_ >= 0 && editedCurve_ < plot->curves().Count();
    if (implicitSwitch_->isChecked()) {
        DefineImplicit(plot, editing);
        return;
    }
    PlotFunction record = editing ? plot->curves().At(editedCurve_).record : PlotFunction{};
    const bool polar = context_.state.PolarCoordinates;
    run_.Begin();
    platform::LongRun run(closeButton_, [this] { Cancel(); });
    Sampler sampler(context_.evaluator, context_.angleUnit, context_.messages);
    const SampleOutcome outcome = sampler.Define(
        definition, plot->canvas().Window(), polar, record,
        [&](int hundredths) { return plot != nullptr && Progress(plot, hundredths, run); });
    if (plot != nullptr) {
        plot->strip()->hide();
        plot->strip()->SetPixelWidth(plot->width());
        if (outcome == SampleOutcome::Complete || outcome == SampleOutcome::Gaps ||
            outcome == SampleOutcome::Partial) {
            const FunctionKind kind =
                definition.Parametric
                    ? (polar ? FunctionKind::ParametricPolar : FunctionKind::Parametric)
                    : (polar ? FunctionKind::Polar : FunctionKind::Cartesian);
            CurveList& curves = plot->curves();
            if (editing) {
                // The curve becomes the function typed: no longer a derivative or a region.
                Curve& curve = curves.At(editedCurve_);
                curve.kind = kind;
                curve.definition = definition;
                curve.record = std::move(record);
                curve.derivative = 0;
                curve.dashed = false;
                curve.shaded.clear();
                curves.Select(editedCurve_);
                plot->Repaint();
            } else {
                Curve curve;
                curve.kind = kind;
                curve.definition = definition;
                curve.record = std::move(record);
                curve.colour = curves.NextColour(context_.state.Colours.FunctionColour);
                editedCurve_ = curves.Add(curve);
                editedWindow_ = plot.data();
                plot->DrawAdded();
            }
            plot->CurvesChanged();
        }
    }
    run_.End();
}

void FunctionDialog::DefineImplicit(PlotWindow* plot, bool editing) {
    const std::u16string equation = ToU16(implicitBox_->text());
    CurveList& curves = plot->curves();
    Curve curve = editing ? curves.At(editedCurve_) : Curve{};
    curve.definition = Definition{};
    curve.definition.FunExpr = equation;
    curve.derivative = 0;
    curve.shaded.clear();
    // An inequality is a region, shaded, its boundary dashed where it is strict.
    if (const std::optional<Inequality> inequality = ParseInequality(equation)) {
        std::optional<Region> region = TraceRegion(
            equation, plot->canvas().Window(), plot->canvas().InnerPixels(), context_.angleUnit);
        if (!region) {
            context_.dialogs.ShowMessage(ToQString(kRegionNowhere));
            return;
        }
        curve.kind = FunctionKind::Region;
        curve.dashed = inequality->Strict();
        curve.shaded = std::move(region->shaded);
        curve.record = std::move(region->boundary);
    } else {
        std::optional<PlotFunction> traced = TraceImplicit(
            equation, plot->canvas().Window(), plot->canvas().InnerPixels(), context_.angleUnit);
        if (!traced) {
            context_.dialogs.ShowMessage(ToQString(kImplicitNowhere));
            return;
        }
        curve.kind = FunctionKind::Implicit;
        curve.dashed = false;
        curve.record = std::move(*traced);
    }
    if (editing) {
        curves.At(editedCurve_) = std::move(curve);
        curves.Select(editedCurve_);
        plot->Repaint();
    } else {
        curve.colour = curves.NextColour(context_.state.Colours.FunctionColour);
        editedCurve_ = curves.Add(std::move(curve));
        editedWindow_ = plot;
        plot->DrawAdded();
    }
    plot->CurvesChanged();
}

void FunctionDialog::StartNew() {
    editedWindow_ = nullptr;
    editedCurve_ = -1;
    setWindowTitle(kDefinitionCaption);
    frame_->SetCaption(kDefinitionCaption);
}

void FunctionDialog::StartEditing(PlotWindow* plot, int index) {
    if (plot == nullptr || index < 0 || index >= plot->curves().Count()) {
        StartNew();
        return;
    }
    editedWindow_ = plot;
    editedCurve_ = index;
    const Definition& d = plot->curves().At(index).definition;
    const FunctionKind kind = plot->curves().At(index).kind;
    const bool implicit = kind == FunctionKind::Implicit || kind == FunctionKind::Region;
    implicitSwitch_->setChecked(implicit);
    if (implicit) implicitBox_->setText(ToQString(d.FunExpr));
    parametricSwitch_->setChecked(d.Parametric);
    if (d.Parametric) {
        parametricXBox_->setText(ToQString(d.FunExprX));
        parametricYBox_->setText(ToQString(d.FunExpr));
        parameterIntervalSwitch_->setChecked(d.CustomInterval);
        boundBoxes_[2]->setText(ToQString(d.Lower));
        boundBoxes_[3]->setText(ToQString(d.Upper));
    } else {
        explicitBox_->setText(ToQString(d.FunExpr));
        variableIntervalSwitch_->setChecked(d.CustomInterval);
        boundBoxes_[0]->setText(ToQString(d.Lower));
        boundBoxes_[1]->setText(ToQString(d.Upper));
    }
    const int count = pointCountBox_->findText(ToQString(d.PointCount));
    if (count >= 0) pointCountBox_->setCurrentIndex(count);
    setWindowTitle(kEditCaption);
    frame_->SetCaption(kEditCaption);
}

}  // namespace quorvane::plotter

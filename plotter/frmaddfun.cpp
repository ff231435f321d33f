#include "plotter/frmaddfun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "platform/dialogs.h"
#include "platform/expressionentry.h"
#include "platform/longrun.h"
#include "platform/plotsurface.h"
#include "platform/progressstrip.h"
#include "platform/qtext.h"
#include "plotter/canvas.h"
#include "plotter/frmfunction.h"

namespace quorvane::plotter {

using platform::ToQString;
using platform::ToU16;

frmAddfun::frmAddfun(DefinitionContext context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window), context_(std::move(context)) {
    setObjectName(QStringLiteral("frmAddfun"));
    setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it
    BuildWindow();
    ShowParametricSwitch();
    ShowVariableLabels();
}

frmAddfun::~frmAddfun() = default;

platform::ExpressionEntry* frmAddfun::ExpressionBox(const char* name) {
    auto* box = new platform::ExpressionEntry;
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(kExpressionHint);
    // Enter in an expression box is "完  成".
    connect(box, &platform::ExpressionEntry::returnPressed, this, [this] {
        if (!run_.running()) DefineAndDraw();
    });
    return box;
}

QLineEdit* frmAddfun::BoundBox(int index, const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
    box->setAccessibleName(name);
    platform::FoldWidthAsTyped(box);
    Text1[static_cast<std::size_t>(index)] = box;
    return box;
}

void frmAddfun::BuildWindow() {
    xp_canvas1 = new controls::xp_canvas(this);
    xp_canvas1->SetCaption(kDefinitionCaption);
    xp_canvas1->AnnounceAsDialog();
    setWindowTitle(kDefinitionCaption);
    // Esc stops a running computation first, and closes the window when none runs.
    auto stopRun = [this] {
        if (!run_.running()) return false;
        Cancel();
        return true;
    };
    xptopbuttons1 = xp_canvas1->AddCloseButton([this] { run_.CloseRequested(); }, stopRun);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 10);

    Check1 = new QCheckBox(QStringLiteral("绘制参数方程图像"));
    Check1->setObjectName(QStringLiteral("Check1"));
    connect(Check1, &QCheckBox::toggled, this, [this](bool checked) {
        context_.state.Parametric = checked;
        ApplyCheck1();
    });
    layout->addWidget(Check1);

    // An expression row: its label, whose text follows the polar tool, and the box.
    const auto expressionRow = [this](QGridLayout* grid, int row, int label, const char* name,
                                      platform::ExpressionEntry*& box) {
        Label1[static_cast<std::size_t>(label)] = new QLabel;
        Label1[static_cast<std::size_t>(label)]->setObjectName(
            QStringLiteral("Label1(%1)").arg(label));
        box = ExpressionBox(name);
        Label1[static_cast<std::size_t>(label)]->setBuddy(box);
        grid->addWidget(Label1[static_cast<std::size_t>(label)], row, 0);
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

    Frame2 = new QGroupBox(QStringLiteral("函数方程图像"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* explicitGrid = new QGridLayout(Frame2);
    expressionRow(explicitGrid, 0, 0, "richFunjiexi", richFunjiexi);
    Xself = new QCheckBox(QStringLiteral("自定义自变量区间"));
    Xself->setObjectName(QStringLiteral("Xself"));
    explicitGrid->addWidget(Xself, 1, 0, 1, 2);
    Frame1 = intervalFrame("Frame1", 0, QStringLiteral("自变量"));
    explicitGrid->addWidget(Frame1, 2, 0, 1, 2);
    layout->addWidget(Frame2);

    Frame3 = new QGroupBox(QStringLiteral("参数方程图像"));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* parametricGrid = new QGridLayout(Frame3);
    expressionRow(parametricGrid, 0, 1, "RichTextBox1", RichTextBox1);
    expressionRow(parametricGrid, 1, 2, "RichTextBox2", RichTextBox2);
    Canself = new QCheckBox(QStringLiteral("自定义参变量区间"));
    Canself->setObjectName(QStringLiteral("Canself"));
    parametricGrid->addWidget(Canself, 2, 0, 1, 2);
    Frame4 = intervalFrame("Frame4", 2, QStringLiteral("参变量"));
    parametricGrid->addWidget(Frame4, 3, 0, 1, 2);
    layout->addWidget(Frame3);

    auto* bottom = new QHBoxLayout;
    auto* countLabel = new QLabel(QStringLiteral("取点数"));
    Comfunnumber = new QComboBox;
    Comfunnumber->setObjectName(QStringLiteral("Comfunnumber"));
    Comfunnumber->setAccessibleName(QStringLiteral("取点数"));
    Comfunnumber->addItems(kPointCounts);
    Comfunnumber->setCurrentText(QStringLiteral("500"));
    countLabel->setBuddy(Comfunnumber);
    bottom->addWidget(countLabel);
    bottom->addWidget(Comfunnumber);
    bottom->addStretch();
    Command1 = new controls::xpcmdbutton;
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->SetCaption(QStringLiteral("完  成"));
    Command1->setFixedSize(96, 26);
    connect(Command1, &controls::xpcmdbutton::Click, this, &frmAddfun::DefineAndDraw);
    bottom->addWidget(Command1);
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
    setMinimumSize(FittingTheScreen(*this, xp_canvas1->HostSizeFor(client->minimumSizeHint())));
    resize(FittingTheScreen(*this,
                            xp_canvas1->HostSizeFor(client->sizeHint().expandedTo(QSize(400, 0)))));
    xp_canvas1->SetClient(client);
}

void frmAddfun::ApplyCheck1() {
    Frame2->setEnabled(!Check1->isChecked());
    Frame3->setEnabled(Check1->isChecked());
}

void frmAddfun::ShowParametricSwitch() {
    Check1->setChecked(context_.state.Parametric);
    ApplyCheck1();
}

void frmAddfun::ShowVariableLabels() {
    const bool polar = context_.state.miZJiZuo;
    const std::array<QString, 3> texts =
        polar ? std::array<QString, 3>{QStringLiteral("p="), QStringLiteral("θ="),
                                       QStringLiteral("p=")}
              : std::array<QString, 3>{QStringLiteral("Y="), QStringLiteral("X="),
                                       QStringLiteral("Y=")};
    const std::array<QString, 3> frames = {QStringLiteral("函数方程 "), QStringLiteral("参数方程 "),
                                           QStringLiteral("参数方程 ")};
    const std::array<platform::ExpressionEntry*, 3> boxes = {richFunjiexi, RichTextBox1,
                                                             RichTextBox2};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Label1[i]->setText(texts[i]);
        boxes[i]->setAccessibleName(frames[i] + texts[i]);
    }
}

Definition frmAddfun::CurrentDefinition() const {
    Definition definition;
    definition.Parametric = Check1->isChecked();
    definition.PointCount = ToU16(Comfunnumber->currentText());
    if (definition.Parametric) {
        definition.FunExprX = ToU16(RichTextBox1->text());
        definition.FunExpr = ToU16(RichTextBox2->text());
        definition.CustomInterval = Canself->isChecked();
        definition.Lower = ToU16(Text1[2]->text());
        definition.Upper = ToU16(Text1[3]->text());
    } else {
        definition.FunExpr = ToU16(richFunjiexi->text());
        definition.CustomInterval = Xself->isChecked();
        definition.Lower = ToU16(Text1[0]->text());
        definition.Upper = ToU16(Text1[1]->text());
    }
    return definition;
}

bool frmAddfun::Progress(frmfunction* plot, int hundredths, platform::LongRun& run) {
    // One hundredth of the window's width per hundredth of the samples.
    plot->strip()->ShowProgress(hundredths, 100, 0, plot->width() / 100);
    run.BetweenSteps();
    return !run_.stopped();
}

void frmAddfun::DefineAndDraw() {
    if (run_.running()) return;
    const platform::Dialogs::Over over(context_.dialogs, this);
    const QPointer<frmfunction> plot = context_.activePlot();
    if (plot == nullptr) {
        context_.dialogs.ShowMessage(kNoPlotWindow);
        return;
    }
    const Definition definition = CurrentDefinition();
    run_.Begin();
    platform::LongRun run(xptopbuttons1, [this] { Cancel(); });
    Sampler sampler(context_.evaluator, context_.angleUnit, context_.messages);
    const SampleOutcome outcome = sampler.Define(
        definition, plot->canvas().Window(), context_.state.miZJiZuo, context_.state.Function,
        [&](int hundredths) { return plot != nullptr && Progress(plot, hundredths, run); });
    if (plot != nullptr) {
        plot->strip()->SetPixelWidth(plot->width());
        if (outcome == SampleOutcome::Complete || outcome == SampleOutcome::Partial)
            plot->PlotPoints(context_.state.Function, context_.state.Colours.FunColor);
    }
    run_.End();
}

}  // namespace quorvane::plotter

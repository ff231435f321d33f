#include "solver/solverwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/linear.h"
#include "analysis/resultlines.h"
#include "controls/accessibletable.h"
#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "engine/numbertext.h"
#include "platform/busypointer.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"

namespace quorvane::solver {

namespace {

using platform::ToQString;
using platform::ToU16;

constexpr int kEntryLimit = 255;

// An empty coefficient or cell is a zero, so a sparse polynomial or system needs no typing.
std::u16string EntryText(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    return text.isEmpty() ? std::u16string(u"0") : ToU16(text);
}

// The units the solver offers, in the order shown.
constexpr std::pair<AngleUnit, const char*> kAngleUnits[] = {
    {AngleUnit::Degrees, "度"}, {AngleUnit::Radians, "弧度"}, {AngleUnit::Gradians, "梯度"}};

QString PowerCaption(int power) {
    if (power == 0) return QStringLiteral("常数项");
    if (power == 1) return QStringLiteral("A 的系数");
    return QStringLiteral("A^%1 的系数").arg(power);
}

}  // namespace

SolverWindow::SolverWindow(SolverContext context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      context_(std::move(context)),
      dialogs_(context_.services.dialogs.For(this)),
      unitQuestion_([this] { return angleUnit(); }) {
    setObjectName(QStringLiteral("frmfangcheng"));
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("解方程"));
    closeButton_ = frame_->AddCloseButton([this] { run_.CloseRequested(); });

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->setAccessibleName(QStringLiteral("解方程的类型"));
    pages_->addTab(BuildEquationPage(), QStringLiteral("一元方程"));
    pages_->addTab(BuildPolynomialPage(), QStringLiteral("多项式方程"));
    pages_->addTab(BuildLinearPage(), QStringLiteral("线性方程组"));

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addWidget(pages_);
    setMinimumSize(frame_->HostSizeFor(client->minimumSizeHint()));
    resize(frame_->HostSizeFor(client->sizeHint().expandedTo(QSize(640, 420))));
    frame_->SetClient(client);
    TakeVisibleRange();
    TakeCalculatorUnit();
    equation_->setFocus();
}

SolverWindow::~SolverWindow() = default;

controls::SkinnedPushButton* SolverWindow::Button(const char* name, const char* caption,
                                                  void (SolverWindow::*click)()) {
    return controls::FitToCaption(controls::MakeButton(name, QString::fromUtf8(caption),
                                                       [this, click] { (this->*click)(); }));
}

QListWidget* SolverWindow::ResultList(const char* name, const char* spoken) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(spoken));
    list->setAccessibleDescription(QStringLiteral("单击一行复制它的值"));
    connect(list, &QListWidget::itemClicked, this, &SolverWindow::ResultClicked);
    list->installEventFilter(this);
    return list;
}

QLineEdit* SolverWindow::Field(const QString& name, const QString& spoken, const QString& text) {
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    field->setAccessibleName(spoken);
    field->setMaxLength(kEntryLimit);
    return field;
}

QWidget* SolverWindow::BuildEquationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    equation_ = new controls::ExpressionEntry;
    equation_->setObjectName(QStringLiteral("txtequation"));
    equation_->setAccessibleName(QStringLiteral("方程"));
    equation_->setMaxLength(kEntryLimit);
    connect(equation_, &controls::ExpressionEntry::returnPressed, this,
            &SolverWindow::SolveShownPage);
    auto* equationLabel =
        new QLabel(QStringLiteral("方程（未知数为 A，如 A^2=2；不写“=”时为 =0）："));
    equationLabel->setBuddy(equation_);

    lower_ = Field(QStringLiteral("txtlower"), QStringLiteral("区间下限"), QStringLiteral("-10"));
    upper_ = Field(QStringLiteral("txtupper"), QStringLiteral("区间上限"), QStringLiteral("10"));
    for (QLineEdit* bound : {lower_, upper_})
        connect(bound, &QLineEdit::textEdited, this, [this] { boundsTyped_ = true; });
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(QStringLiteral("在区间 从")));
    interval->addWidget(lower_);
    interval->addWidget(new QLabel(QStringLiteral("到")));
    interval->addWidget(upper_);
    angleBox_ = new QComboBox;
    angleBox_->setObjectName(QStringLiteral("cboangle"));
    angleBox_->setAccessibleName(QStringLiteral("角度单位"));
    for (const auto& [unit, caption] : kAngleUnits)
        angleBox_->addItem(QString::fromUtf8(caption), static_cast<int>(unit));
    controls::KeepClosedListUnseen(angleBox_);
    connect(angleBox_, &QComboBox::activated, this, [this] { unitChosen_ = true; });
    auto* angleLabel = new QLabel(QStringLiteral("角度单位："));
    angleLabel->setBuddy(angleBox_);
    interval->addSpacing(12);
    interval->addWidget(angleLabel);
    interval->addWidget(angleBox_);
    interval->addStretch();

    solveEquation_ = Button("btnsolveequation", "求 解", &SolverWindow::SolveEquation);
    showInPlotter_ =
        Button("btnshowplot", "在函数图像中显示", &SolverWindow::ShowEquationInPlotter);
    showInPlotter_->SetEnabled(context_.showInPlotter != nullptr);
    roots_ = ResultList("lstroots", "方程的根");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(solveEquation_);
    buttons->addWidget(showInPlotter_);
    buttons->addStretch();
    grid->addWidget(equationLabel, 0, 0, 1, 2);
    grid->addWidget(equation_, 1, 0);
    grid->addLayout(interval, 2, 0);
    grid->addWidget(roots_, 3, 0);
    grid->addLayout(buttons, 1, 1, 3, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* SolverWindow::BuildPolynomialPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    degree_ = new QSpinBox;
    degree_->setObjectName(QStringLiteral("spndegree"));
    degree_->setAccessibleName(QStringLiteral("多项式的次数"));
    degree_->setRange(1, kMaxCoefficients - 1);
    auto* degreeRow = new QHBoxLayout;
    degreeRow->addWidget(new QLabel(QStringLiteral("次数：")));
    degreeRow->addWidget(degree_);
    degreeRow->addStretch();

    coefficientGrid_ = new QGridLayout;
    for (int power = kMaxCoefficients - 1; power >= 0; --power) {
        powerLabels_[power] = new QLabel(PowerCaption(power));
        coefficients_[power] = Field(QStringLiteral("txtcoef%1").arg(power), PowerCaption(power));
        powerLabels_[power]->setBuddy(coefficients_[power]);
    }
    auto* solve = Button("btnsolvepoly", "求 解", &SolverWindow::SolvePolynomial);
    polynomialRoots_ = ResultList("lstpolyroots", "多项式的根");

    grid->addLayout(degreeRow, 0, 0);
    grid->addLayout(coefficientGrid_, 1, 0);
    grid->addWidget(solve, 0, 1, Qt::AlignTop);
    grid->addWidget(polynomialRoots_, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    connect(degree_, &QSpinBox::valueChanged, this, &SolverWindow::ShowDegree);
    degree_->setValue(2);
    ShowDegree(2);
    return page;
}

QWidget* SolverWindow::BuildLinearPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    unknowns_ = new QSpinBox;
    unknowns_->setObjectName(QStringLiteral("spnunknowns"));
    unknowns_->setAccessibleName(QStringLiteral("未知数的个数"));
    unknowns_->setRange(analysis::kMinUnknowns, kMaxUnknowns);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("未知数个数：")));
    countRow->addWidget(unknowns_);
    countRow->addWidget(new QLabel(QStringLiteral("（每行一个方程：各未知数的系数和右边的常数）")));
    countRow->addStretch();

    auto* cellGrid = new QGridLayout;
    cellGrid->setSpacing(2);
    for (int column = 0; column <= kMaxUnknowns; ++column) {
        columnLabels_[column] =
            new QLabel(column < kMaxUnknowns ? QStringLiteral("x%1").arg(column + 1)
                                             : QStringLiteral("= 右边"));
        columnLabels_[column]->setAlignment(Qt::AlignCenter);
        cellGrid->addWidget(columnLabels_[column], 0, column);
    }
    for (int row = 0; row < kMaxUnknowns; ++row) {
        for (int column = 0; column <= kMaxUnknowns; ++column) {
            const QString spoken =
                column < kMaxUnknowns
                    ? QStringLiteral("第%1个方程 x%2 的系数").arg(row + 1).arg(column + 1)
                    : QStringLiteral("第%1个方程右边的常数").arg(row + 1);
            QLineEdit* cell =
                Field(QStringLiteral("txtcell_%1_%2").arg(row + 1).arg(column + 1), spoken);
            cell->setMinimumWidth(36);
            cells_[row][column] = cell;
            cellGrid->addWidget(cell, row + 1, column);
        }
    }
    auto* solve = Button("btnsolvelinear", "求 解", &SolverWindow::SolveLinearSystem);
    solution_ = ResultList("lstsolution", "方程组的解");

    grid->addLayout(countRow, 0, 0);
    grid->addLayout(cellGrid, 1, 0);
    grid->addWidget(solve, 0, 1, Qt::AlignTop);
    grid->addWidget(solution_, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    connect(unknowns_, &QSpinBox::valueChanged, this, &SolverWindow::ShowUnknowns);
    unknowns_->setValue(2);
    ShowUnknowns(2);
    return page;
}

void SolverWindow::ShowDegree(int degree) {
    // Highest degree first, two to a row, read left to right and down; the unused ones after.
    for (int power = 0; power < kMaxCoefficients; ++power) {
        coefficientGrid_->removeWidget(powerLabels_[power]);
        coefficientGrid_->removeWidget(coefficients_[power]);
    }
    for (int slot = 0; slot < kMaxCoefficients; ++slot) {
        const int power = slot <= degree ? degree - slot : slot;
        coefficientGrid_->addWidget(powerLabels_[power], slot / 2, (slot % 2) * 2);
        coefficientGrid_->addWidget(coefficients_[power], slot / 2, (slot % 2) * 2 + 1);
        powerLabels_[power]->setVisible(power <= degree);
        coefficients_[power]->setVisible(power <= degree);
    }
    // Tab follows the same order.
    for (int power = degree; power > 0; --power)
        setTabOrder(coefficients_[power], coefficients_[power - 1]);
}

void SolverWindow::ShowUnknowns(int count) {
    for (int column = 0; column <= kMaxUnknowns; ++column)
        columnLabels_[column]->setVisible(column < count || column == kMaxUnknowns);
    for (int row = 0; row < kMaxUnknowns; ++row) {
        for (int column = 0; column <= kMaxUnknowns; ++column)
            cells_[row][column]->setVisible(row < count &&
                                            (column < count || column == kMaxUnknowns));
    }
}

void SolverWindow::TakeVisibleRange() {
    if (boundsTyped_ || !context_.visibleRange) return;
    if (const auto range = context_.visibleRange()) {
        lower_->setText(ToQString(FormatDouble(range->first)));
        upper_->setText(ToQString(FormatDouble(range->second)));
    }
}

AngleUnit SolverWindow::angleUnit() const {
    return static_cast<AngleUnit>(angleBox_->currentData().toInt());
}

void SolverWindow::TakeCalculatorUnit() {
    if (unitChosen_ || !context_.angleUnit) return;
    const int shown = angleBox_->findData(static_cast<int>(context_.angleUnit()));
    if (shown >= 0) angleBox_->setCurrentIndex(shown);
}

void SolverWindow::showEvent(QShowEvent* event) {
    TakeVisibleRange();
    TakeCalculatorUnit();
    QWidget::showEvent(event);
}

bool SolverWindow::Show(QListWidget* list, const analysis::Answer& answer) {
    list->clear();
    for (const std::u16string& line : answer.lines)
        list->addItem(ToQString(line));
    if (list->count() > 0) list->setCurrentRow(0);
    if (answer.problem) dialogs_->ShowMessage(ToQString(analysis::Describe(*answer.problem)));
    // The roots found are listed; the message says why the list may be incomplete.
    QStringList warnings;
    for (const analysis::Problem warning : answer.warnings)
        warnings << ToQString(analysis::Describe(warning));
    if (!warnings.isEmpty()) dialogs_->ShowMessage(warnings.join(u'\n'));
    return !answer.problem;
}

void SolverWindow::SolveEquation() {
    if (run_.running()) return;
    run_.Begin();
    const platform::BusyPointer busy;
    platform::LongRun run(closeButton_, [this] { run_.Stop(); });
    const analysis::Answer answer =
        analysis::AnswerEquation(ToU16(equation_->text()), ToU16(lower_->text()),
                                 ToU16(upper_->text()), unitQuestion_, [&](int) {
                                     run.BetweenSteps();
                                     return !run_.stopped();
                                 });
    lastRoots_ = answer.realRoots;
    solvedFor_ = EquationInputs();
    Show(roots_, answer);
    // A stop that still found roots keeps them and says the list may be incomplete.
    if (answer.stopped && !answer.problem)
        dialogs_->ShowMessage(ToQString(analysis::Describe(analysis::Problem::Stopped)));
    run_.End();
}

QStringList SolverWindow::EquationInputs() const {
    return {equation_->text(), lower_->text(), upper_->text()};
}

void SolverWindow::SolvePolynomial() {
    std::vector<std::u16string> coefficients;
    for (int power = degree_->value(); power >= 0; --power)
        coefficients.push_back(EntryText(coefficients_[power]));
    analysis::Answer answer = analysis::AnswerPolynomial(coefficients, unitQuestion_);
    if (context_.exactRoots != nullptr && !answer.problem)
        answer.lines = context_.exactRoots(coefficients, answer.lines);
    Show(polynomialRoots_, answer);
}

void SolverWindow::SolveLinearSystem() {
    const int count = unknowns_->value();
    std::vector<std::vector<std::u16string>> rows(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < count; ++column)
            rows[row].push_back(EntryText(cells_[row][column]));
        rows[row].push_back(EntryText(cells_[row][kMaxUnknowns]));
    }
    const platform::BusyPointer busy;
    Show(solution_, analysis::AnswerLinearSystem(rows, unitQuestion_));
}

void SolverWindow::SolveShownPage() {
    using Solve = void (SolverWindow::*)();
    constexpr Solve kPages[] = {&SolverWindow::SolveEquation, &SolverWindow::SolvePolynomial,
                                &SolverWindow::SolveLinearSystem};
    const int page = pages_->currentIndex();
    if (page >= 0 && page < static_cast<int>(std::size(kPages))) (this->*kPages[page])();
}

void SolverWindow::ShowEquationInPlotter() {
    if (!context_.showInPlotter || run_.running()) return;
    const analysis::EquationInput input = analysis::ReadEquation(
        ToU16(equation_->text()), ToU16(lower_->text()), ToU16(upper_->text()), unitQuestion_);
    if (input.problem) {
        dialogs_->ShowMessage(ToQString(analysis::Describe(*input.problem)));
        return;
    }
    // The roots are those listed for these inputs; solved first when the list is not.
    if (solvedFor_ != EquationInputs()) SolveEquation();
    context_.showInPlotter(input.expression, input.lower, input.upper, lastRoots_);
}

void SolverWindow::ResultClicked(QListWidgetItem* item) {
    context_.services.clipboard.SetText(ToQString(analysis::LineValue(ToU16(item->text()))));
}

bool SolverWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a result line copies it, as a click does, instead of solving again.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* list = qobject_cast<QListWidget*>(watched);
        if (list != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (list->currentItem() != nullptr) ResultClicked(list->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SolverWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // During a run the run's own watch takes Esc and stops it.
            run_.CloseRequested();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            SolveShownPage();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace quorvane::solver

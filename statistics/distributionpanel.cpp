#include "statistics/distributionpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/skinnedpushbutton.h"
#include "engine/numbertext.h"
#include "platform/accessibletext.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "statistics/distributions.h"

namespace quorvane::statistics {

namespace {

using platform::ToQString;
using platform::ToU16;

enum class Function { Density, Cumulative, Upper, Between, Inverse };

struct FunctionRow {
    Function function;
    const char* caption;
    const char* operand;  // what the value box asks for
};

// The functions in the order the list shows them; "区间概率" only for the normal distribution.
constexpr FunctionRow kFunctions[] = {
    {Function::Density, "概率密度／概率", "x"}, {Function::Cumulative, "累积概率 P(X≤x)", "x"},
    {Function::Upper, "上侧概率 P(X>x)", "x"},  {Function::Between, "区间概率 P(a≤X≤b)", "a"},
    {Function::Inverse, "逆累积", "p"},
};

}  // namespace

DistributionPanel::DistributionPanel(platform::Services& services, Evaluator& evaluator,
                                     QWidget* parent)
    : QWidget(parent), services_(services), evaluator_(evaluator) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);

    distribution_ = new QComboBox;
    distribution_->setObjectName(QStringLiteral("cbodist"));
    distribution_->setAccessibleName(QStringLiteral("分布"));
    for (const DistributionInfo& info : kDistributions)
        distribution_->addItem(ToQString(info.name));
    function_ = new QComboBox;
    function_->setObjectName(QStringLiteral("cbodistfunction"));
    function_->setAccessibleName(QStringLiteral("计算"));
    for (const FunctionRow& row : kFunctions)
        function_->addItem(QString::fromUtf8(row.caption));

    auto box = [](const char* name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    parameters_ = {box("txtparam1"), box("txtparam2")};
    value_ = box("txtdistx");
    upper_ = box("txtdistb");
    for (QLineEdit* edit : {parameters_[0], parameters_[1], value_, upper_})
        connect(edit, &QLineEdit::returnPressed, this, &DistributionPanel::Compute);
    parameterLabels_ = {new QLabel, new QLabel};
    valueLabel_ = new QLabel;
    upperLabel_ = new QLabel(QStringLiteral("b："));
    upperLabel_->setBuddy(upper_);
    upper_->setAccessibleName(QStringLiteral("b"));

    auto* computeButton =
        controls::MakeButton("btndist", QStringLiteral("计 算"), [this] { Compute(); });
    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("labdist"));
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    platform::ShowsValue(result_, QStringLiteral("分布的结果"));

    auto* distributionLabel = new QLabel(QStringLiteral("分布："));
    distributionLabel->setBuddy(distribution_);
    auto* functionLabel = new QLabel(QStringLiteral("计算："));
    functionLabel->setBuddy(function_);
    grid->addWidget(distributionLabel, 0, 0);
    grid->addWidget(distribution_, 0, 1);
    grid->addWidget(functionLabel, 0, 2);
    grid->addWidget(function_, 0, 3);
    for (int i = 0; i < 2; ++i) {
        parameterLabels_[i]->setBuddy(parameters_[i]);
        grid->addWidget(parameterLabels_[i], 1, 2 * i);
        grid->addWidget(parameters_[i], 1, 2 * i + 1);
    }
    valueLabel_->setBuddy(value_);
    grid->addWidget(valueLabel_, 2, 0);
    grid->addWidget(value_, 2, 1);
    grid->addWidget(upperLabel_, 2, 2);
    grid->addWidget(upper_, 2, 3);
    grid->addWidget(computeButton, 3, 3);
    grid->addWidget(result_, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(distribution_, &QComboBox::currentIndexChanged, this, &DistributionPanel::Relabel);
    connect(function_, &QComboBox::currentIndexChanged, this, &DistributionPanel::Relabel);
    parameters_[0]->setText(QStringLiteral("0"));
    parameters_[1]->setText(QStringLiteral("1"));
    Relabel();
}

void DistributionPanel::Relabel() {
    const DistributionInfo& info = kDistributions[distribution_->currentIndex()];
    for (std::size_t i = 0; i < 2; ++i) {
        const bool used = i < info.parameterCount;
        const QString name = ToQString(info.parameterNames[i]);
        parameterLabels_[i]->setText(name + QStringLiteral("："));
        parameters_[i]->setAccessibleName(QStringLiteral("参数 ") + name);
        parameterLabels_[i]->setVisible(used);
        parameters_[i]->setVisible(used);
    }
    // P(a ≤ X ≤ b) belongs to the normal distribution alone.
    const bool normal = info.kind == DistributionKind::Normal;
    if (!normal && kFunctions[function_->currentIndex()].function == Function::Between)
        function_->setCurrentIndex(1);
    const FunctionRow& row = kFunctions[function_->currentIndex()];
    valueLabel_->setText(QString::fromLatin1(row.operand) + QStringLiteral("："));
    value_->setAccessibleName(QString::fromLatin1(row.operand));
    const bool between = row.function == Function::Between;
    upperLabel_->setVisible(between);
    upper_->setVisible(between);
    platform::SetShownText(result_, QString());
}

std::optional<double> DistributionPanel::Operand(QLineEdit* box) {
    std::u16string result = evaluator_.EvaluateExpression(ToU16(box->text()));
    if (IsNumberText(result) != kYes) {
        box->selectAll();
        box->setFocus();
        return std::nullopt;
    }
    return TryParseNumber(result);
}

void DistributionPanel::Compute() {
    const platform::Dialogs::Over over(services_.dialogs, this);
    const DistributionInfo& info = kDistributions[distribution_->currentIndex()];
    const FunctionRow& row = kFunctions[function_->currentIndex()];
    Distribution distribution{info.kind, {}};
    for (std::size_t i = 0; i < info.parameterCount; ++i) {
        const std::optional<double> parameter = Operand(parameters_[i]);
        if (!parameter) return;
        distribution.parameters[i] = *parameter;
    }
    const std::optional<double> x = Operand(value_);
    if (!x) return;
    DistributionResult result;
    switch (row.function) {
        case Function::Density:
            result = Density(distribution, *x);
            break;
        case Function::Cumulative:
            result = Cumulative(distribution, *x);
            break;
        case Function::Upper:
            result = UpperTail(distribution, *x);
            break;
        case Function::Between: {
            const std::optional<double> b = Operand(upper_);
            if (!b) return;
            result = Between(distribution, *x, *b);
            break;
        }
        case Function::Inverse:
            result = Inverse(distribution, *x);
            break;
    }
    if (!result.value) {
        platform::SetShownText(result_, QString());
        services_.dialogs.ShowMessage(ToQString(result.message));
        return;
    }
    platform::SetShownText(result_, function_->currentText() + QStringLiteral(" = ") +
                                        ToQString(FormatDouble(*result.value)));
}

}  // namespace quorvane::statistics

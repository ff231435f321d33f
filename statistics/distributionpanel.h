#pragma once

// The statistics window's tab "概率分布": a distribution, its parameters, what to compute and
// the value, one result at a time.

#include <QWidget>
#include <array>
#include <optional>

#include "engine/evaluator.h"
#include "platform/services.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvane::statistics {

class DistributionPanel : public QWidget {
    Q_OBJECT

  public:
    DistributionPanel(platform::Services& services, Evaluator& evaluator,
                      QWidget* parent = nullptr);

    void Compute();

  private:
    void Relabel();
    std::optional<double> Operand(QLineEdit* box);

    platform::Services& services_;
    Evaluator& evaluator_;
    QComboBox* distribution_ = nullptr;
    QComboBox* function_ = nullptr;
    std::array<QLabel*, 2> parameterLabels_{};
    std::array<QLineEdit*, 2> parameters_{};
    QLabel *valueLabel_ = nullptr, *upperLabel_ = nullptr;
    QLineEdit *value_ = nullptr, *upper_ = nullptr;
    QLabel* result_ = nullptr;
};

}  // namespace quorvane::statistics

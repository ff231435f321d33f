#pragma once

// The 代数 window: 化简, 展开, 因式分解, 求导, 泰勒展开, 求值 and 代入 of an expression in standard
// notation, complex numbers and matrices, exactly. Each computation runs in a worker process
// (quorvane-cli), so the window links no GiNaC and never waits: Esc or the time limit ends a
// computation with a message, Esc with none running closes the window.

#include <QStringList>
#include <QWidget>

#include "platform/services.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace quorvane::controls {
class SkinnedFrame;
}

namespace quorvane::algebra {

class Worker;

class AlgebraWindow : public QWidget {
    Q_OBJECT

  public:
    // `worker` is the quorvane-cli program; computations longer than `limitMs` are stopped.
    AlgebraWindow(platform::Services& services, QString worker, int limitMs = 10000,
                  QWidget* parent = nullptr);
    ~AlgebraWindow() override;

    // Runs the operation whose button has this objectName, as a click on it does.
    void Run(const QString& operation);
    bool running() const;

    // The last result: its lines in the notation, in rich text and in the engine's syntax
    // (empty where there is none).
    const QStringList& plainLines() const { return plain_; }
    QString resultText() const;
    QString statusText() const;

    struct Operation;

  private:
    void BuildWindow();
    QWidget* ExpressionTab();
    QWidget* ComplexTab();
    QWidget* MatrixTab();
    QWidget* Buttons(int tab);
    QStringList Arguments(const Operation& operation) const;
    void Show(const QStringList& lines);
    void Fail(const QString& message);

    platform::Services& services_;
    Worker* worker_ = nullptr;
    controls::SkinnedFrame* frame_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit *expression_ = nullptr, *point_ = nullptr, *complex_ = nullptr, *power_ = nullptr,
              *scalar_ = nullptr;
    QSpinBox *order_ = nullptr, *digits_ = nullptr;
    QCheckBox* degrees_ = nullptr;
    QPlainTextEdit *matrixA_ = nullptr, *matrixB_ = nullptr;
    QLabel *result_ = nullptr, *status_ = nullptr;
    QPushButton *copy_ = nullptr, *copyEngine_ = nullptr;
    QStringList plain_, engine_;
};

}  // namespace quorvane::algebra

#pragma once

// The big-number window: addition, subtraction, multiplication and division of digit strings of
// any length, and powers and factorials with a progress strip. A running power or factorial can
// be cancelled with Esc or the close button.

#include <QWidget>

#include "bignum/powers.h"
#include "platform/dialogs.h"
#include "platform/longrun.h"
#include "platform/services.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace quorvane::controls {
class ProgressStrip;
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::bignum {

class ResultBox;

class BigNumberWindow : public QWidget {
    Q_OBJECT

  public:
    explicit BigNumberWindow(platform::Services& services, QWidget* parent = nullptr);
    ~BigNumberWindow() override;

    void RunAddition();
    void RunSubtraction();
    void RunMultiplication();
    void RunDivision();
    void RunPower();
    void RunFactorial();

    bool running() const { return run_.running(); }
    // Asks a running power or factorial to stop; the result boxes keep their texts.
    void Cancel() { run_.Stop(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct RunState;

    void BuildWindow();
    QLineEdit* Operand(const char* name);
    ResultBox* Result(const char* name, int lines);
    QHBoxLayout* DigitCountRow(QLineEdit*& box, const char* name);
    controls::SkinnedPushButton* RunButton(const char* name, void (BigNumberWindow::*run)());
    // Runs a power or factorial on a thread of its own while this one shows the strip and
    // watches for Esc and the close button; a stopped run is left to end at its next step.
    RunResult RunLong(std::function<RunResult(MessageSink&, const StepReport&)> run);

    platform::Services& services_;
    std::unique_ptr<platform::Dialogs> dialogs_;  // shown over this window
    std::unique_ptr<MessageSink> messages_;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    QLineEdit *augendBox_ = nullptr, *addendBox_ = nullptr, *minuendBox_ = nullptr,
              *subtrahendBox_ = nullptr;
    QLineEdit *multiplicandBox_ = nullptr, *multiplierBox_ = nullptr, *dividendBox_ = nullptr,
              *divisorBox_ = nullptr;
    QLineEdit *factorialNBox_ = nullptr, *powerBaseBox_ = nullptr, *exponentBox_ = nullptr;
    ResultBox *sumBox_ = nullptr, *differenceBox_ = nullptr, *productBox_ = nullptr,
              *quotientBox_ = nullptr, *remainderBox_ = nullptr, *factorialBox_ = nullptr,
              *powerBox_ = nullptr;
    QLineEdit *factorialDigitsBox_ = nullptr, *powerDigitsBox_ = nullptr;
    controls::ProgressStrip* progressStrip_ = nullptr;

    platform::StoppableRun run_{this};
};

}  // namespace quorvane::bignum

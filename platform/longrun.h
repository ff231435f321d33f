#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QWidget;

namespace quorvane::platform {

// Keeps a window responsive during a long computation on the user-interface thread without
// letting the user start anything else: between steps it looks at events every so often, and
// only Esc (anywhere) and the one stop control get through, both asking the run to stop.
class LongRun final : public QObject {
  public:
    LongRun(QWidget* stopControl, std::function<void()> stop);

    // Between two steps: handles pending events at most every 40 ms (the first call at once).
    void BetweenSteps();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* stopControl_;
    std::function<void()> stop_;
    QElapsedTimer sinceEvents_;
};

}  // namespace quorvane::platform

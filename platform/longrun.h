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

// What a window that runs long computations knows of its run: whether one is under way, whether
// the user stopped it, and whether the window is to close once it has ended.
class StoppableRun {
  public:
    explicit StoppableRun(QWidget* window) : window_(window) {}

    bool running() const { return running_; }
    bool stopped() const { return stopped_; }
    void Stop() { stopped_ = true; }
    // The window's close button: during a run it stops the run and the window closes after it;
    // otherwise the window closes at once.
    void CloseRequested();

    void Begin();
    // Ends the run; closes the window when that was asked during it.
    void End();

  private:
    QWidget* window_;
    bool running_ = false;
    bool stopped_ = false;
    bool closeAfter_ = false;
};

}  // namespace quorvane::platform

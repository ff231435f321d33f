#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/services.h"

namespace quorvane::app {

// The tool windows of the calculator's toolbar: each is created the first time its key is
// clicked and shown again as the same window later (a closed window is made anew). Keys whose
// window does not exist yet do nothing.
class ToolWindows {
  public:
    // `showCalculator` brings the calculator window back when the About window closes.
    ToolWindows(platform::Services& services, std::function<void()> showCalculator)
        : services_(services), showCalculator_(std::move(showCalculator)) {}
    ~ToolWindows();

    void Open(const QString& key);

  private:
    static void Show(QWidget* window);

    platform::Services& services_;
    std::function<void()> showCalculator_;
    QPointer<QWidget> bigNumbers_;
    QPointer<QWidget> about_;
};

}  // namespace quorvane::app

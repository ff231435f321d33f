#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/services.h"

namespace quorvane::app {

// The tool windows of the calculator's toolbar: each is created the first time its key is
// clicked and shown again as the same window later (a closed window is made anew). Keys whose
// window does not exist yet do nothing.
class ToolWindows {
public:
    explicit ToolWindows(platform::Services& services) : services_(services) {}
    ~ToolWindows();

    void Open(const QString& key);

private:
    static void Show(QWidget* window);

    platform::Services& services_;
    QPointer<QWidget> bigNumbers_;
};

}  // namespace quorvane::app

#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "engine/evaluator.h"
#include "platform/services.h"

namespace quorvane::app {

// The tool windows of the calculator's toolbar: each is created the first time its key is
// clicked and shown again as the same window later (a closed window is made anew). Keys whose
// window does not exist yet do nothing.
class ToolWindows {
public:
    ToolWindows(platform::Services& services, Evaluator& evaluator)
        : services_(services), evaluator_(evaluator) {}
    ~ToolWindows();

    void Open(const QString& key);

private:
    static void Show(QWidget* window);

    platform::Services& services_;
    Evaluator& evaluator_;
    QPointer<QWidget> bigNumbers_;
    QPointer<QWidget> statistics_;
};

}  // namespace quorvane::app

#include "platform/longrun.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quorvane::platform {

namespace {
constexpr int kEventIntervalMs = 40;
}

LongRun::LongRun(QWidget* stopControl, std::function<void()> stop)
    : stopControl_(stopControl), stop_(std::move(stop)) {}

void LongRun::BetweenSteps() {
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventIntervalMs) return;
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    sinceEvents_.restart();
}

bool LongRun::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) stop_();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
            return watched != stopControl_;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

void StoppableRun::CloseRequested() {
    if (running_) {
        stopped_ = closeAfter_ = true;
    } else {
        window_->close();
    }
}

void StoppableRun::Begin() {
    running_ = true;
    stopped_ = closeAfter_ = false;
}

void StoppableRun::End() {
    running_ = false;
    if (closeAfter_) window_->close();
}

}  // namespace quorvane::platform

#pragma once

// The wait pointer while a window computes something that takes a noticeable moment (a long
// list, a solve), restored when the work's scope ends.

#include <QGuiApplication>

namespace quorvane::platform {

class BusyPointer {
  public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace quorvane::platform

#include "app/toolwindows.h"

#include "bignum/frmlarge.h"
#include "statistics/frmtong.h"

namespace quorvane::app {

ToolWindows::~ToolWindows() {
    delete bigNumbers_;
    delete statistics_;
}

void ToolWindows::Show(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void ToolWindows::Open(const QString& key) {
    if (key == QLatin1String("btnlarge")) {
        if (bigNumbers_ == nullptr) {
            auto* window = new bignum::frmlarge(services_);
            window->setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it
            bigNumbers_ = window;
        }
        Show(bigNumbers_);
    }
    if (key == QLatin1String("btnTJ")) {
        if (statistics_ == nullptr) {
            auto* window = new statistics::frmtong(services_, evaluator_);
            window->setAttribute(Qt::WA_DeleteOnClose);
            statistics_ = window;
        }
        Show(statistics_);
    }
    // btnHL, btnfun and btnabout open their windows here as they arrive.
}

}  // namespace quorvane::app

#include "app/toolwindows.h"

#include "bignum/frmlarge.h"
#include "converter/frmcover.h"

namespace quorvane::app {

ToolWindows::~ToolWindows() {
    delete bigNumbers_;
    delete converter_;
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
    if (key == QLatin1String("btnHL")) {
        if (converter_ == nullptr) {
            auto* window = new converter::frmcover(
                services_, evaluator_, converter::DefaultCoverFiles(services_.programDirectory));
            window->setAttribute(Qt::WA_DeleteOnClose);
            converter_ = window;
        }
        Show(converter_);
    }
    // btnTJ, btnfun and btnabout open their windows here as they arrive.
}

}  // namespace quorvane::app

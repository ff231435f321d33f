#include "app/toolwindows.h"

#include "about/frmabout.h"
#include "bignum/frmlarge.h"

namespace quorvane::app {

ToolWindows::~ToolWindows() {
    delete bigNumbers_;
    delete about_;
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
    if (key == QLatin1String("btnabout")) {
        if (about_ == nullptr) {
            auto* window = new about::frmAbout({services_, showCalculator_, nullptr});
            window->setAttribute(Qt::WA_DeleteOnClose);
            about_ = window;
        }
        Show(about_);
    }
    // btnTJ, btnHL and btnfun open their windows here as they arrive.
}

}  // namespace quorvane::app

#include "app/toolwindows.h"

namespace quorvane::app {

void ToolWindows::Open(const QString& key) {
    // btnTJ, btnHL, btnfun, btnlarge and btnabout open their windows here as they arrive.
    (void)key;
    (void)services_;
    (void)evaluator_;
    (void)messages_;
}

}  // namespace quorvane::app

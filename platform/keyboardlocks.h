#pragma once

#include <optional>

namespace quorvane::platform {

struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
};

// The lock states as the keyboard's lights show them; nothing where the system does not tell.
std::optional<KeyboardLocks> ReadKeyboardLocks();

}  // namespace quorvane::platform

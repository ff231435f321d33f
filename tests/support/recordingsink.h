#pragma once

#include <string>
#include <vector>

#include "engine/messagesink.h"
#include "engine/resulttexts.h"
#include "engine/utf.h"

namespace quorvane::testing {

// Keeps every message in order, as UTF-8 so failures print readably.
class RecordingSink final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view text) override { messages.push_back(ToUtf8(text)); }
    std::vector<std::string> messages;
};

}  // namespace quorvane::testing

#pragma once

#include <ostream>

#include "engine/messagesink.h"
#include "engine/resulttexts.h"
#include "engine/utf.h"

namespace quorvane::cli {

// Each message becomes one line on the stream (an empty message an empty line).
class StreamSink final : public MessageSink {
  public:
    explicit StreamSink(std::ostream& stream) : stream_(stream) {}
    void ShowMessage(std::u16string_view text) override { stream_ << ToUtf8(text) << std::endl; }

  private:
    std::ostream& stream_;
};

}  // namespace quorvane::cli

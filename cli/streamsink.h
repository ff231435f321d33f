#pragma once

#include <ostream>
#include <string_view>

#include "engine/messagesink.h"
#include "engine/resulttexts.h"
#include "engine/utf.h"

namespace quorvane::cli {

// What a failure without a description of its own says, as the windows' message box does.
inline constexpr std::string_view kExpressionError = "表达式错误！";

// Each message becomes one line on the stream.
class StreamSink final : public MessageSink {
  public:
    explicit StreamSink(std::ostream& stream) : stream_(stream) {}
    void ShowMessage(std::u16string_view text) override {
        if (text.empty()) {
            stream_ << kExpressionError << std::endl;
        } else {
            stream_ << ToUtf8(text) << std::endl;
        }
    }

  private:
    std::ostream& stream_;
};

}  // namespace quorvane::cli

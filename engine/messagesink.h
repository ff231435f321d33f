#pragma once

#include <string_view>

namespace quorvane {

// Where the evaluator, the digit routines and the base conversions show their messages; the app
// shows them in a message box, the command line on standard error, tests record them.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(std::u16string_view text) = 0;
};

// Shows nothing: for callers that only want the values (benchmarks, fuzz targets).
class NullMessageSink final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view) override {}
};

}  // namespace quorvane

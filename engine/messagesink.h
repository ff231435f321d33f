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

}  // namespace quorvane

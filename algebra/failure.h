#pragma once

#include <exception>
#include <string>
#include <utility>

namespace quorvane::algebra {

// What went wrong, in the words the user reads: every operation reports its failures this way,
// never with GiNaC's own exception texts.
class AlgebraFailure : public std::exception {
  public:
    explicit AlgebraFailure(std::u16string message) : message_(std::move(message)) {}
    const std::u16string& message() const { return message_; }
    const char* what() const noexcept override { return "algebra failure"; }

  private:
    std::u16string message_;
};

// A message naming a character position: "第 5 个字符处" + `what`, the position counted from 1.
std::u16string AtPosition(std::size_t position, std::u16string_view what);

}  // namespace quorvane::algebra

#pragma once

#include <string_view>

namespace quorvane {

// The texts routines return to their callers instead of a number; every window compares
// against these.
inline constexpr std::u16string_view kYes = u"Yes";
inline constexpr std::u16string_view kNo = u"No";
inline constexpr std::u16string_view kNull = u"NULL";
// Ends a failure message of a function's operand reader, and is the text a failed base
// conversion returns.
inline constexpr std::u16string_view kErrorMark = u"错误！";

}  // namespace quorvane

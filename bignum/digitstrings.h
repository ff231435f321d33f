#pragma once

// Exact arithmetic on decimal digit strings of any length, taken as typed: leading zeros stay,
// the empty text is accepted. Each routine returns "NULL" after a message when it fails.

#include <string>
#include <string_view>

#include "engine/messagesink.h"
#include "engine/resulttexts.h"

namespace quorvane::bignum {

std::u16string AddDigitStrings(std::u16string_view a, std::u16string_view b, MessageSink& messages);
// A leading "-" when the difference is negative; a zero difference keeps one "0" per digit.
std::u16string SubtractDigitStrings(std::u16string_view a, std::u16string_view b,
                                    MessageSink& messages);
std::u16string MultiplyDigitStrings(std::u16string_view a, std::u16string_view b,
                                    MessageSink& messages);
// "quotient,remainder"; a divisor of more than nine characters is refused with "除数过大！".
std::u16string DivideDigitStrings(std::u16string_view a, std::u16string_view b,
                                  MessageSink& messages);

}  // namespace quorvane::bignum

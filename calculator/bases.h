#pragma once

// The calculator's conversions between decimal text and the bases 2, 8 and 16. Failures are
// shown through the sink; the returned text tells the caller ("错误！" or the empty text).

#include <string>
#include <string_view>

#include "calculator/modes.h"
#include "engine/messagesink.h"
#include "engine/resulttexts.h"

namespace quorvane::calculator {

// "FF" in base 16 gives "255"; a 32-bit two's complement text gives its negative number
// ("FFFFFFFF" gives "-1"), and in base 2 the decimal text of a negative result ("-5") its number.
// A digit too large for the base shows "数据错误！" and gives "错误！";
// any other character, or a sum beyond 32 bits, shows its failure and gives "".
// One trailing "," is removed and a fraction is dropped first.
std::u16string BaseToDecimal(std::u16string_view text, Base base, MessageSink& messages);

// "255" in base 16 gives "FF" (32-bit two's complement for negatives, rounded halves to even);
// base 2 gives "011111111" (a leading "0"; negative numbers stay decimal). "错误！" gives "错误".
std::u16string DecimalToBase(std::u16string_view text, Base base, MessageSink& messages);

}  // namespace quorvane::calculator

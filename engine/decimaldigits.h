#pragma once

// Number texts read digit for digit, for the callers that need their exact value rather than
// the double the engine makes of them: the exact statistics and the solver's rationals.

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// ±digits × 10^exponent: digits without leading or trailing zeros; zero has none and no sign.
// `written` is the exponent as written after the "E" (0 without one), which some callers bound.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    long exponent = 0;
    long written = 0;
};

// The written exponent beyond which a text is no number here: far beyond any double's decimal
// exponent, with room for the digits of a long text.
inline constexpr long kLargestWrittenExponent = 100000;

// A number text in the engine's shape (blanks around, a sign, digits with at most one ".", an
// exponent after "E" or "e" up to kLargestWrittenExponent); nothing for any other text.
std::optional<DecimalDigits> ReadDecimalDigits(std::u16string_view text);

}  // namespace quorvane

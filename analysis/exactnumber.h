#pragma once

#include <gmpxx.h>

#include <optional>
#include <string_view>

namespace quorvane::analysis {

// An exact decimal in the engine's number shape ("0.1", "-3", "2.5E-3") as a rational; nothing
// for any other text.
std::optional<mpq_class> ExactDecimal(std::u16string_view text);

// An exact decimal, or a quotient of two with a non-zero divisor ("1/3").
std::optional<mpq_class> ExactEntry(std::u16string_view text);

}  // namespace quorvane::analysis

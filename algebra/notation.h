#pragma once

// Exact and symbolic arithmetic on GiNaC: the exact forms beside the calculator's results and
// the 代数 window's operations. This header reads standard mathematical notation — x, y and z
// as variables, implicit products ("2x", "(x+1)(x-1)"), "^", "√"/sqrt(), i, π/pi, e and the
// functions with brackets — not the engine's text rules.

#include <cstddef>
#include <string>
#include <string_view>

#include <ginac/ginac.h>

namespace quorvane::algebra {

// The variables of the notation. The same symbols for every parse, so results of one parse can
// be combined with another's.
struct Variables {
    GiNaC::symbol x{"x"}, y{"y"}, z{"z"};
};
const Variables& StandardVariables();

// The longest text read, in characters.
inline constexpr std::size_t kLongestNotation = 2000;

// The expression `text` stands for. Full-width characters count as their ASCII forms. Throws
// AlgebraFailure with a message naming the place ("第 5 个字符处缺少右括号").
GiNaC::ex ParseNotation(std::u16string_view text);

}  // namespace quorvane::algebra

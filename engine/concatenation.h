#pragma once

// Where a text is concatenated to a result: the engine has no implicit multiplication, so a
// number, ")" or "A" standing right before a function name, "(", a number or "A" is joined to it
// as text ("2sin30" in degrees is 20.5, "2(3+4)" is 27). Nobody means that; the windows mark
// these places and offer to put "*" there, and the command line can refuse them.

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvane {

// What the windows say at such a place.
inline constexpr std::u16string_view kConcatenationHint = u"此处没有乘号：按文本拼接计算";

// The positions (0-based, in UTF-16 units) of the characters that begin the text joined on, in
// order: "*" inserted before each makes the product meant.
std::vector<std::size_t> ConcatenationPlaces(std::u16string_view text);

}  // namespace quorvane

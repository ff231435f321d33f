#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

// UTF-8 at the terminal and in files, UTF-16 inside the engine (the windows' own text form).
// Malformed input bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// The pieces as one text, appended in turn (GCC 12 warns wrongly about overlapping copies in a
// chain of "+" on strings).
std::u16string Joined(std::initializer_list<std::u16string_view> pieces);

}  // namespace quorvane

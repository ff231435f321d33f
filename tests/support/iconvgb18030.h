#pragma once

// What glibc's iconv makes of GB18030 bytes: the reference the decoder's table was generated
// from, for its test and its fuzz target. Nullopt where iconv refuses the bytes.

#include <iconv.h>

#include <optional>
#include <string>

namespace quorvane::testing {

inline std::optional<std::u16string> IconvGb18030(const std::string& bytes) {
    // One converter for the process, reset before each use: the fuzz target asks millions of
    // times.
    static const iconv_t converter = iconv_open("UTF-16LE", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string input = bytes;
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0)
        return std::nullopt;
    std::u16string text;
    for (std::size_t k = 0; k + 1 < output.size() - outLeft; k += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(output[k]) |
                                             static_cast<unsigned char>(output[k + 1]) << 8));
    return text;
}

}  // namespace quorvane::testing

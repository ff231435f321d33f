// The GB18030 decoder against glibc's iconv, from whose mapping its table was generated: the same
// text, or both refusing the bytes.
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/gb18030.h"

namespace {

std::optional<std::u16string> Iconv(const std::string& bytes) {
    static iconv_t converter = iconv_open("UTF-16LE", "GB18030");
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (quorvane::platform::DecodeGb18030(bytes) != Iconv(bytes)) std::abort();
    return 0;
}

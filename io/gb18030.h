#pragma once

// GB18030, the encoding of text files written on Chinese Windows, decoded without Qt or iconv so
// the same decoder serves the windows, quorvane-cli and a Windows build.

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::io {

// The text of GB18030 bytes; nullopt when they are not GB18030 (a byte 0x80 or 0xFF, a cut or
// malformed sequence, a four-byte code outside the mapping).
std::optional<std::u16string> DecodeGb18030(std::string_view bytes);

}  // namespace quorvane::io

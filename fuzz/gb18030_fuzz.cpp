// The GB18030 decoder against glibc's iconv, from whose mapping its table was generated: the same
// text, or both refusing the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "io/gb18030.h"
#include "tests/support/iconvgb18030.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (quorvane::io::DecodeGb18030(bytes) != quorvane::testing::IconvGb18030(bytes)) std::abort();
    return 0;
}

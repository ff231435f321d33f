// libFuzzer target: "智能提取" and `quorvane-cli stats --table` on any text, as a spreadsheet's
// copy or a file hands it over (UTF-8). Every cell taken must be a number the engine reads, and
// the cells taken and left out together are no more than the cells there are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "statistics/statisticsrules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text =
        quorvane::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t skipped = 0;
    const std::vector<std::u16string> cells = quorvane::statistics::ExtractCells(text, &skipped);
    std::size_t separators = 1;
    for (char16_t c : text)
        separators += (c == u'\t' || c == u'\n') ? 1 : 0;
    if (cells.size() + skipped > separators) std::abort();
    for (const std::u16string& cell : cells) {
        if (!quorvane::TryParseNumber(cell)) std::abort();
    }
    return 0;
}

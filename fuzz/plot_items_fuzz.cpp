// libFuzzer target: the number lists `quorvane-cli plot` reads from its arguments (--integral
// LO,HI and --table START,END,STEP): any text, each item an expression for the engine. A list that
// reads as a table range must give a table of at most 32767 rows, from its start upwards, every x
// finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/utf.h"
#include "plotter/valuetable.h"

namespace {

class DroppedMessages final : public quorvane::MessageSink {
  public:
    void ShowMessage(std::u16string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane::plotter;
    const std::u16string text =
        quorvane::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto items = NumberItems(text, [] { return quorvane::AngleUnit::Radians; });
    if (!items || items->size() != 3) return 0;
    const TableRange range{(*items)[0], (*items)[1], (*items)[2]};
    DroppedMessages messages;
    const auto rows = TableRowCount(range, messages);
    if (!rows) return 0;
    if (*rows < 1 || *rows > kMaxTableRows) std::abort();
    // The rows themselves for short tables: each evaluation takes a while.
    if (*rows > 64) return 0;
    const auto table = ValueTable(range, *rows, [](double x) { return std::optional(x * 2); });
    if (static_cast<int>(table.size()) != *rows || table.front().x != range.start) std::abort();
    for (const TableRow& row : table) {
        if (!std::isfinite(row.x) || row.x < range.start) std::abort();
    }
    return 0;
}

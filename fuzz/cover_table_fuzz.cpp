// libFuzzer target: the cover.ini reader on any bytes, as a table file edited by hand or written on
// another system arrives. A table that reads must come back the same after it is written and read
// again, since adding a unit rewrites the whole file; the format has no escape for a double quote
// or a line break, so fields holding one (only a hand-edited, unquoted field can) are left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "converter/conversion.h"
#include "converter/covertable.h"

namespace {

bool Writable(const quorvane::converter::CoverTable& table) {
    using quorvane::converter::IsStorableName;
    for (const auto& category : table.categories) {
        if (!IsStorableName(category.name)) return false;
        for (const auto& unit : category.units) {
            if (!IsStorableName(unit.name) || !IsStorableName(unit.rate)) return false;
        }
    }
    return true;
}

bool SameTable(const quorvane::converter::CoverTable& a, const quorvane::converter::CoverTable& b) {
    if (a.categories.size() != b.categories.size()) return false;
    for (std::size_t c = 0; c < a.categories.size(); ++c) {
        const auto& x = a.categories[c];
        const auto& y = b.categories[c];
        if (x.name != y.name || x.units.size() != y.units.size()) return false;
        for (std::size_t u = 0; u < x.units.size(); ++u) {
            if (x.units[u].name != y.units[u].name || x.units[u].rate != y.units[u].rate)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane::converter;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto table = ParseCoverTable(bytes);
    if (!table) return 0;
    // Position 0 is the temperature category, the table's categories follow.
    const std::size_t positions = CategoryNames(*table).size();
    for (std::size_t position = 0; position < positions; ++position) {
        const std::size_t units = UnitNames(*table, position).size();
        if (units > 0) RuleFor(*table, position, 0, units - 1);
    }
    if (!Writable(*table)) return 0;
    const auto again = ParseCoverTable(WriteCoverTable(*table));
    if (!again || !SameTable(*table, *again)) std::abort();  // the rewrite lost or changed data
    return 0;
}

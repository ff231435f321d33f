#pragma once

// The history's texts without Qt: the CSV it exports and the search pattern it hands to SQLite.

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::history {

// One CSV record in UTF-8 ending in CR LF: every field quoted when it holds a comma, a quote, a
// line break or a leading blank, quotes doubled.
std::string CsvRecord(const std::vector<std::u16string_view>& fields);
// A LIKE pattern (ESCAPE '\') that finds `text` anywhere, its "%", "_" and "\" taken literally.
std::u16string ContainsPattern(std::u16string_view text);

}  // namespace quorvane::history

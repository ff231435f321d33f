#include "converter/covertable.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "io/gb18030.h"
#include "io/wholefile.h"

namespace quorvane::converter {

std::size_t CoverTable::MaxUnitCount() const {
    std::size_t most = 0;
    for (const CoverCategory& category : categories)
        most = std::max(most, category.units.size());
    return most;
}

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// Steps over the comma or line end after a field (CR LF counting as one).
void SkipDelimiter(std::u16string_view text, std::size_t& i) {
    if (i >= text.size()) return;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    ++i;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A count as an 8-bit conversion reads it.
std::optional<std::size_t> ReadCount(std::u16string_view field) {
    const std::optional<double> value = TryParseNumber(field);
    if (!value) return std::nullopt;
    try {
        const std::int32_t count = RoundToInt32(*value);
        if (count < 0 || count > static_cast<std::int32_t>(kMaxCount)) return std::nullopt;
        return static_cast<std::size_t>(count);
    } catch (const NumberFailure&) {
        return std::nullopt;
    }
}

void WriteField(std::string& out, std::u16string_view field) {
    out += '"';
    out += ToUtf8(field);
    out += "\"\r\n";
}

}  // namespace

std::optional<std::vector<std::u16string>> ReadFields(std::u16string_view text) {
    std::vector<std::u16string> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i < text.size() && text[i] == u'"') {
            const std::size_t close = text.find(u'"', i + 1);
            if (close == std::u16string_view::npos) return std::nullopt;
            fields.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            while (i < text.size() && text[i] != u',' && !IsLineEnd(text[i]))
                ++i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && text[i] != u',' && !IsLineEnd(text[i]))
                ++i;
            fields.emplace_back(Trimmed(text.substr(start, i - start)));
        }
        SkipDelimiter(text, i);
    }
    return fields;
}

std::optional<std::u16string> DecodeTableText(std::string_view bytes) {
    bytes = io::WithoutByteOrderMark(bytes);
    if (IsValidUtf8(bytes)) return FromUtf8(bytes);
    return io::DecodeGb18030(bytes);
}

std::optional<CoverTable> ParseCoverTable(std::string_view bytes) {
    const std::optional<std::u16string> text = DecodeTableText(bytes);
    if (!text) return std::nullopt;
    const std::optional<std::vector<std::u16string>> read = ReadFields(*text);
    if (!read) return std::nullopt;
    const std::vector<std::u16string>& fields = *read;
    std::size_t next = 0;
    auto take = [&]() -> const std::u16string* {
        return next < fields.size() ? &fields[next++] : nullptr;
    };

    const std::u16string* field = take();
    const std::optional<std::size_t> categoryCount = field ? ReadCount(*field) : std::nullopt;
    if (!categoryCount) return std::nullopt;
    std::vector<std::size_t> unitCounts;
    for (std::size_t i = 0; i < *categoryCount; ++i) {
        field = take();
        const std::optional<std::size_t> count = field ? ReadCount(*field) : std::nullopt;
        if (!count) return std::nullopt;
        unitCounts.push_back(*count);
    }

    CoverTable table;
    for (const std::size_t count : unitCounts) {
        const std::u16string* name = take();
        if (name == nullptr) return std::nullopt;
        CoverCategory category{*name, {}};
        for (std::size_t j = 0; j < count; ++j) {
            const std::u16string* unit = take();
            const std::u16string* rate = take();
            if (rate == nullptr) return std::nullopt;
            category.units.push_back({*unit, *rate});
        }
        table.categories.push_back(std::move(category));
    }
    return table;
}

std::string WriteCoverTable(const CoverTable& table) {
    std::string out;
    WriteField(out, FormatDouble(static_cast<double>(table.CategoryCount())));
    for (const CoverCategory& category : table.categories) {
        WriteField(out, FormatDouble(static_cast<double>(category.units.size())));
    }
    for (const CoverCategory& category : table.categories) {
        WriteField(out, category.name);
        for (const CoverUnit& unit : category.units) {
            WriteField(out, unit.name);
            WriteField(out, unit.rate);
        }
    }
    return out;
}

std::filesystem::path ShippedFile(const std::filesystem::path& programDirectory,
                                  std::string_view name) {
    return programDirectory / name;
}

std::optional<CoverTable> ReadTableFile(const std::filesystem::path& path) {
    const io::FileRead file = io::ReadWholeFile(path, kMaxTableBytes);
    if (!file) return std::nullopt;
    return ParseCoverTable(*file.bytes);
}

namespace {

CoverCategory* FindCategory(CoverTable& table, std::u16string_view name) {
    for (CoverCategory& category : table.categories) {
        if (category.name == name) return &category;
    }
    return nullptr;
}

bool HasUnit(const CoverCategory& category, std::u16string_view name) {
    return std::any_of(category.units.begin(), category.units.end(),
                       [name](const CoverUnit& unit) { return unit.name == name; });
}

}  // namespace

CoverTable UserAdditions(const CoverTable& user, const CoverTable& shipped) {
    CoverTable additions;
    for (const CoverCategory& category : user.categories) {
        const auto match =
            std::find_if(shipped.categories.begin(), shipped.categories.end(),
                         [&](const CoverCategory& other) { return other.name == category.name; });
        for (const CoverUnit& unit : category.units) {
            if (match == shipped.categories.end() || !HasUnit(*match, unit.name))
                AddUserUnit(additions, category.name, unit);
        }
    }
    return additions;
}

CoverTable WithAdditions(CoverTable shipped, const CoverTable& additions) {
    for (const CoverCategory& added : additions.categories) {
        CoverCategory* category = FindCategory(shipped, added.name);
        if (category == nullptr) {
            if (shipped.categories.size() >= kMaxCount) continue;
            category = &shipped.categories.emplace_back(CoverCategory{added.name, {}});
        }
        for (const CoverUnit& unit : added.units) {
            if (category->units.size() < kMaxCount && !HasUnit(*category, unit.name))
                category->units.push_back(unit);
        }
    }
    return shipped;
}

void AddUserUnit(CoverTable& additions, std::u16string_view category, CoverUnit unit) {
    CoverCategory* into = FindCategory(additions, category);
    if (into == nullptr)
        into = &additions.categories.emplace_back(CoverCategory{std::u16string(category), {}});
    into->units.push_back(std::move(unit));
}

std::optional<LoadedTable> LoadTables(const std::filesystem::path& shipped,
                                      const std::filesystem::path& userFile,
                                      std::filesystem::path* failed) {
    std::optional<CoverTable> table = ReadTableFile(shipped);
    if (!table) {
        if (failed != nullptr) *failed = shipped;
        return std::nullopt;
    }
    LoadedTable loaded;
    std::error_code error;
    if (!userFile.empty() && std::filesystem::exists(userFile, error)) {
        const std::optional<CoverTable> user = ReadTableFile(userFile);
        if (!user) {
            if (failed != nullptr) *failed = userFile;
            return std::nullopt;
        }
        loaded.additions = UserAdditions(*user, *table);
    }
    loaded.table = WithAdditions(std::move(*table), loaded.additions);
    return loaded;
}

std::filesystem::path UserTablePath() {
    const auto variable = [](const char* name) -> std::filesystem::path {
        const char* value = std::getenv(name);
        return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
    };
#ifdef _WIN32
    std::filesystem::path data = variable("APPDATA");
#else
    // As Qt does: a relative XDG_DATA_HOME is ignored.
    std::filesystem::path data = variable("XDG_DATA_HOME");
    if (!data.is_absolute()) {
        const std::filesystem::path home = variable("HOME");
        data = home.empty() ? std::filesystem::path() : home / ".local" / "share";
    }
#endif
    if (data.empty()) return {};
    return data / "Quorvane" / kTableFileName;
}

}  // namespace quorvane::converter

#pragma once

// The converter's rules, without any window: the table file cover.ini in its quoted-field format,
// where the table is found, the ratio and temperature conversions and the checks of a new unit.
// The window and quorvane-cli convert both build on these.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::converter {

inline constexpr std::string_view kTableFileName = "cover.ini";
// Counts are 8-bit in the file.
inline constexpr std::size_t kMaxCount = 255;

struct CoverUnit {
    std::u16string name;
    std::u16string rate;  // number text: how many of this unit make one first unit
};

struct CoverCategory {
    std::u16string name;
    std::vector<CoverUnit> units;
};

struct CoverTable {
    std::vector<CoverCategory> categories;

    std::size_t CategoryCount() const { return categories.size(); }
    std::size_t MaxUnitCount() const;
};

// The delimited fields of a text: a quoted field is taken verbatim up to its closing quote, then
// anything up to the next comma or line end is dropped; an unquoted field runs up to the next
// comma or line end, blanks around it dropped. CR LF, LF and CR all end a line.
std::vector<std::u16string> ReadFields(std::u16string_view text);

// The text of a table file's bytes: a UTF-8 byte-order mark dropped; UTF-8 when the bytes are
// valid UTF-8, else GB18030 (tables written on Chinese Windows); nullopt when neither decodes.
std::optional<std::u16string> DecodeTableText(std::string_view bytes);

// Whole-table reading: nullopt when the text does not decode, a count is not an integer 0-255
// (rounded half to even first, as an 8-bit conversion does) or fields are missing.
std::optional<CoverTable> ParseCoverTable(std::string_view bytes);

// Every field in double quotes on a line of its own, CR LF, UTF-8.
std::string WriteCoverTable(const CoverTable& table);

// The whole file's bytes, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Where a file shipped with the program lives, for a program in `programDirectory`.
std::filesystem::path ShippedFile(const std::filesystem::path& programDirectory,
                                  std::string_view name);

// The table the converter reads: the user's own copy once it exists, else the shipped one.
std::filesystem::path TableToRead(const std::filesystem::path& userCopy,
                                  const std::filesystem::path& shipped);

// The user's copy as the window keeps it: cover.ini in the per-user application data folder of
// "Quorvane" (on Linux $XDG_DATA_HOME/Quorvane, by default ~/.local/share/Quorvane). Empty when
// there is no home folder to put it in.
std::filesystem::path UserTablePath();

}  // namespace quorvane::converter

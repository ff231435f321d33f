#pragma once

// The converter's rules, without any window: the table file cover.ini in its quoted-field format,
// where the table is found, the ratio and temperature conversions and the checks of a new unit.
// The window and quorvane-cli convert both build on these.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::converter {

inline constexpr std::string_view kTableFileName = "cover.ini";
// Counts are 8-bit in the file.
inline constexpr std::size_t kMaxCount = 255;
// The most a table file can be: 255 categories of 255 units, each field 256 bytes on average.
inline constexpr std::uint64_t kMaxTableBytes =
    (1 + kMaxCount + kMaxCount * (1 + 2 * kMaxCount)) * 256;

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
// comma or line end, blanks around it dropped. CR LF, LF and CR all end a line. Nothing when a
// quote is never closed: the file was cut short.
std::optional<std::vector<std::u16string>> ReadFields(std::u16string_view text);

// The text of a table file's bytes: a UTF-8 byte-order mark dropped; UTF-8 when the bytes are
// valid UTF-8, else GB18030 (tables written on Chinese Windows); nullopt when neither decodes.
std::optional<std::u16string> DecodeTableText(std::string_view bytes);

// Whole-table reading: nullopt when the text does not decode, a count is not an integer 0-255
// (rounded half to even first, as an 8-bit conversion does) or fields are missing.
std::optional<CoverTable> ParseCoverTable(std::string_view bytes);

// Every field in double quotes on a line of its own, CR LF, UTF-8.
std::string WriteCoverTable(const CoverTable& table);

// Where a file shipped with the program lives, for a program in `programDirectory`.
std::filesystem::path ShippedFile(const std::filesystem::path& programDirectory,
                                  std::string_view name);

// One table file read whole and parsed; nothing when it cannot be read, is larger than a table
// can be or is malformed.
std::optional<CoverTable> ReadTableFile(const std::filesystem::path& path);

// The units of `user` that `shipped` lacks (matched by category and unit name), under their
// categories: the user's own additions. Applied to a table of additions it gives them back, so an
// old whole copy of the table and a file of additions read alike.
CoverTable UserAdditions(const CoverTable& user, const CoverTable& shipped);

// `shipped` with `additions` on top: each unit at the end of its category, a category the shipped
// table lacks at the end, as far as the counts of the file allow.
CoverTable WithAdditions(CoverTable shipped, const CoverTable& additions);

// Puts a unit into the additions, under its category's name.
void AddUserUnit(CoverTable& additions, std::u16string_view category, CoverUnit unit);

struct LoadedTable {
    CoverTable table;      // what the converter shows
    CoverTable additions;  // what the user's file keeps
};

// The shipped table with the user's additions from `userFile` on top (none while it does not
// exist); nothing when either file fails to read, and `failed` says which.
std::optional<LoadedTable> LoadTables(const std::filesystem::path& shipped,
                                      const std::filesystem::path& userFile,
                                      std::filesystem::path* failed = nullptr);

// The user's file, kept by the window and read on top of the shipped table by the window and the
// command line: cover.ini in the per-user application data folder of "Quorvane" (on Linux
// $XDG_DATA_HOME/Quorvane, by default ~/.local/share/Quorvane). Empty when there is no home
// folder to put it in.
std::filesystem::path UserTablePath();

}  // namespace quorvane::converter

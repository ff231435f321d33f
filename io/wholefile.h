#pragma once

// Whole-file reading for every reader of outside files (command operands, the converter's table,
// function files, statistics input), without Qt so the command line shares it. A failure is a
// value, never an exception, and a file is never read past the most its reader can take.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::io {

enum class ReadFailure {
    CannotOpen,  // missing, no permission, or the like
    Folder,      // a directory where a file was meant
    TooLarge,    // longer than the limit the reader gave
    ReadError,   // the system reported an error while reading
};

struct FileRead {
    std::optional<std::string> bytes;  // the whole file when it was read
    ReadFailure failure = ReadFailure::CannotOpen;
    explicit operator bool() const { return bytes.has_value(); }
};

// The mark some editors (those on Windows) start a UTF-8 file with: no part of its text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The bytes without the byte-order mark they start with, if any.
inline std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

// At most `limit` bytes: a regular file longer than that is refused before any of it is read,
// any other file (a device, a pipe) as soon as it has given more.
FileRead ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit);

// Why a read failed, as the messages put it after the file's name: "（是一个文件夹）" and the like.
std::string DescribeFailure(ReadFailure failure, std::uint64_t limit);

// True when `path` exists and is not a regular file once symbolic links are followed (a device, a
// pipe): a save writes such a target in place, since renaming a new file over it would replace
// the device itself.
bool IsWrittenInPlace(const std::filesystem::path& path);

}  // namespace quorvane::io

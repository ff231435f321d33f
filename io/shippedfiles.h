#pragma once

// Where the files shipped with the program (readme.htm, cover.ini) are found, without Qt, so the
// windows and quorvane-cli look in the same places.

#include <filesystem>

namespace quorvane::io {

// The executable's own folder when readme.htm is there (the build tree), else the installed
// share/quorvane beside its bin folder when readme.htm is there, else the executable's folder.
std::filesystem::path ShippedFilesDirectory(const std::filesystem::path& executableDirectory);

}  // namespace quorvane::io

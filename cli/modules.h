#pragma once

// Where quorvane-cli finds the modules of its heavier commands.

#include <filesystem>

namespace quorvane::cli {

// Beside the program in a build and on Windows, in lib/quorvane under the prefix once installed;
// empty when it is in neither.
std::filesystem::path FindCommandModule(const char* name);

}  // namespace quorvane::cli

#include "cli/modules.h"

#include <system_error>

#include "io/module.h"

namespace quorvane::cli {

std::filesystem::path FindCommandModule(const char* name) {
    const std::filesystem::path folder = io::ExecutableDirectory();
    std::error_code error;
    for (const std::filesystem::path& candidate :
         {folder / name, folder.parent_path() / "lib" / "quorvane" / name}) {
        if (!folder.empty() && std::filesystem::exists(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace quorvane::cli

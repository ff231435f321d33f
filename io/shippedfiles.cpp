#include "io/shippedfiles.h"

#include <system_error>

namespace quorvane::io {

std::filesystem::path ShippedFilesDirectory(const std::filesystem::path& executableDirectory) {
    std::error_code error;
    if (std::filesystem::exists(executableDirectory / "readme.htm", error))
        return executableDirectory;
    const std::filesystem::path installed = executableDirectory / ".." / "share" / "quorvane";
    if (std::filesystem::exists(installed / "readme.htm", error)) {
        const std::filesystem::path canonical = std::filesystem::canonical(installed, error);
        return error ? installed.lexically_normal() : canonical;
    }
    return executableDirectory;
}

}  // namespace quorvane::io

#include "io/module.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <string>
#include <system_error>

namespace quorvane::io {

#ifdef _WIN32

std::filesystem::path ExecutableDirectory() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);  // cut off: try again with room for a longer path
    }
}

ModuleFunction LoadModuleEntry(const std::filesystem::path& path, const char* entry) {
    // A full path: the search path is never asked for a module of that name.
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr) return nullptr;
    return reinterpret_cast<ModuleFunction>(GetProcAddress(module, entry));
}

#else

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

ModuleFunction LoadModuleEntry(const std::filesystem::path& path, const char* entry) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return module == nullptr ? nullptr : reinterpret_cast<ModuleFunction>(dlsym(module, entry));
}

#endif

std::filesystem::path FindModule(const char* name) {
    const std::filesystem::path folder = ExecutableDirectory();
    std::error_code error;
    for (const std::filesystem::path& candidate :
         {folder / name, folder.parent_path() / "lib" / "quorvane" / name}) {
        if (!folder.empty() && std::filesystem::exists(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace quorvane::io

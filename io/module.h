#pragma once

// The running program's folder and modules loaded from beside it, without Qt: quorvane-cli loads
// its plot and algebra commands this way, so its other commands start without Qt's or GiNaC's
// libraries, and the calculator loads GiNaC only for its first exact form.

#include <filesystem>

// Marks a module's C function as one the program may look up.
#ifdef _WIN32
#define QUORVANE_MODULE_EXPORT __declspec(dllexport)
#else
#define QUORVANE_MODULE_EXPORT __attribute__((visibility("default")))
#endif

// A module's file name on this system, from its name without the ending.
#ifdef _WIN32
#define QUORVANE_MODULE_FILE(stem) stem ".dll"
#else
#define QUORVANE_MODULE_FILE(stem) stem ".so"
#endif

namespace quorvane::io {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableDirectory();

// The module `name` beside the program (a build, Windows) or in lib/quorvane under the prefix
// (installed); empty when it is in neither.
std::filesystem::path FindModule(const char* name);

// The address of a module's C function, to be cast to the function's own type.
using ModuleFunction = void (*)();

// Loads the module at `path` and returns its C function `entry`; null when the module does not
// load or lacks the function. A loaded module stays loaded until the program ends (its libraries
// clean up at exit).
ModuleFunction LoadModuleEntry(const std::filesystem::path& path, const char* entry);

}  // namespace quorvane::io

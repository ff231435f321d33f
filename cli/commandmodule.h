#pragma once

// What the commands that live in a module of their own share: finding and loading the module,
// saying why it cannot run, and handing it the arguments and the way out to a stream.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "io/module.h"

namespace quorvane::cli {

// A command's module: its file, its entry, and the words of what the user is told when it
// cannot run ("找不到绘图模块 FILE，无法绘图。").
struct CommandModule {
    const char* file;
    const char* entry;
    std::string_view kind;  // "绘图" for the 绘图模块
    std::string_view task;  // "绘图" for 无法绘图
};

// The module's entry, to be cast to its own type; null after saying on `err` that the module is
// missing or damaged.
io::ModuleFunction LoadCommandEntry(const CommandModule& module, std::ostream& err);

// The arguments as a C entry takes them, pointing into `args`.
std::vector<const char*> ArgumentPointers(const std::vector<std::string>& args);

// Writes `size` bytes to the std::ostream at `stream`: the way out a module is handed.
void WriteToStream(void* stream, const char* bytes, std::size_t size);

}  // namespace quorvane::cli

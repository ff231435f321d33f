#include "cli/commandmodule.h"

#include <filesystem>
#include <ostream>

namespace quorvane::cli {

io::ModuleFunction LoadCommandEntry(const CommandModule& module, std::ostream& err) {
    const std::filesystem::path path = io::FindModule(module.file);
    if (path.empty()) {
        err << "找不到" << module.kind << "模块 " << module.file << "，无法" << module.task
            << "。\n";
        return nullptr;
    }
    const io::ModuleFunction entry = io::LoadModuleEntry(path, module.entry);
    if (entry == nullptr) {
        err << module.kind << "模块 " << path.string() << " 已损坏，无法" << module.task << "。\n";
    }
    return entry;
}

std::vector<const char*> ArgumentPointers(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return argv;
}

void WriteToStream(void* stream, const char* bytes, std::size_t size) {
    static_cast<std::ostream*>(stream)->write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace quorvane::cli

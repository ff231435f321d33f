// The algebra and matrix commands live in a module of their own, loaded only when asked for:
// the other commands start without GiNaC and CLN.
#include <filesystem>
#include <istream>
#include <ostream>

#include "cli/algebraentry.h"
#include "cli/commands.h"
#include "cli/streams.h"
#include "io/module.h"

namespace quorvane::cli {

namespace {

long Read(void* stream, char* bytes, std::size_t size) {
    // Up to a line at a time, so a worker fed line by line answers each line as it comes.
    auto& in = *static_cast<std::istream*>(stream);
    std::size_t count = 0;
    while (count < size) {
        const std::istream::int_type c = in.get();
        if (c == std::istream::traits_type::eof()) break;
        bytes[count++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (in.bad()) return -1;
    return static_cast<long>(count);
}

void Write(void* stream, const char* bytes, std::size_t size) {
    static_cast<std::ostream*>(stream)->write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

int RunAlgebra(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const std::filesystem::path module = io::FindModule(kAlgebraModuleName);
    if (module.empty()) {
        err << "找不到代数模块 " << kAlgebraModuleName << "，无法计算。\n";
        return 1;
    }
    const auto entry =
        reinterpret_cast<QuorvaneAlgebraEntry>(io::LoadModuleEntry(module, kAlgebraEntryName));
    if (entry == nullptr) {
        err << "代数模块 " << module.string() << " 已损坏，无法计算。\n";
        return 1;
    }
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return Finish(out, err,
                  entry(static_cast<int>(argv.size()), argv.data(), Read, &in, Write, &out, &err));
}

}  // namespace quorvane::cli

// The plot command lives in a module of its own, loaded only when it is asked for: the other
// commands then start without loading Qt's GUI library and what it brings.
#include <filesystem>
#include <ostream>

#include "cli/commands.h"
#include "cli/plotentry.h"
#include "cli/streams.h"
#include "io/module.h"

namespace quorvane::cli {

namespace {

void Write(void* stream, const char* bytes, std::size_t size) {
    static_cast<std::ostream*>(stream)->write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::filesystem::path module = io::FindModule(kPlotModuleName);
    if (module.empty()) {
        err << "找不到绘图模块 " << kPlotModuleName << "，无法绘图。\n";
        return 1;
    }
    const auto entry =
        reinterpret_cast<QuorvanePlotEntry>(io::LoadModuleEntry(module, kPlotEntryName));
    if (entry == nullptr) {
        err << "绘图模块 " << module.string() << " 已损坏，无法绘图。\n";
        return 1;
    }
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return Finish(out, err, entry(static_cast<int>(argv.size()), argv.data(), Write, &out, &err));
}

}  // namespace quorvane::cli

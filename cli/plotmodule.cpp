// The plot command lives in a module of its own, loaded only when it is asked for: the other
// commands then start without loading Qt's GUI library and what it brings.
#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/commands.h"
#include "cli/streams.h"

namespace quorvane::cli {

namespace {

using PlotEntry = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Beside the program in a build, in lib/quorvane under the prefix once installed.
std::filesystem::path FindModule() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / kPlotModuleName, folder.parent_path() / "lib" / "quorvane" / kPlotModuleName}) {
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace

int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::filesystem::path module = FindModule();
    void* handle = module.empty() ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        err << "找不到绘图模块 " << kPlotModuleName << "，无法绘图。\n";
        return 1;
    }
    auto entry = reinterpret_cast<PlotEntry>(dlsym(handle, "quorvane_run_plot"));
    if (entry == nullptr) {
        err << "绘图模块 " << module.string() << " 已损坏，无法绘图。\n";
        return 1;
    }
    // The module stays loaded: Qt's own clean-up runs at exit.
    return Finish(out, err, entry(args, out, err));
}

}  // namespace quorvane::cli

#include "cli/commands.h"

#include <ostream>

namespace quorvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: quorvane-cli eval [--degrees] [--] [EXPR ...]\n"
    "       quorvane-cli big [--digits] add|sub|mul|div A B\n"
    "       quorvane-cli big [--digits] pow BASE EXP\n"
    "       quorvane-cli big [--digits] fact N\n"
    "       quorvane-cli convert [--table FILE] CATEGORY FROM TO [VALUE ...]\n"
    "       quorvane-cli convert [--table FILE] --list [CATEGORY]\n"
    "       quorvane-cli plot [OPTIONS] -o OUT.png|.svg|.bmp [--] [EXPR]\n";

}  // namespace

int RunMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    if (!args.empty() && args[0] == "eval") {
        return RunEval({args.begin() + 1, args.end()}, in, out, err);
    }
    if (!args.empty() && args[0] == "big") {
        return RunBig({args.begin() + 1, args.end()}, in, out, err);
    }
    if (!args.empty() && args[0] == "convert") {
        return RunConvert({args.begin() + 1, args.end()}, in, out, err);
    }
#if QUORVANE_PLOT
    if (!args.empty() && args[0] == "plot") {
        return RunPlot({args.begin() + 1, args.end()}, out, err);
    }
#endif
    err << kUsage;
    return 2;
}

}  // namespace quorvane::cli

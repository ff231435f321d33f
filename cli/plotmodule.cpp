// The plot command lives in a module of its own, loaded only when it is asked for: the other
// commands then start without loading Qt's GUI library and what it brings.
#include <ostream>

#include "cli/commandmodule.h"
#include "cli/commands.h"
#include "cli/plotentry.h"
#include "cli/streams.h"

namespace quorvane::cli {

int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto entry = reinterpret_cast<QuorvanePlotEntry>(
        LoadCommandEntry({kPlotModuleName, kPlotEntryName, "绘图", "绘图"}, err));
    if (entry == nullptr) return 1;
    const std::vector<const char*> argv = ArgumentPointers(args);
    return Finish(out, err,
                  entry(static_cast<int>(argv.size()), argv.data(), WriteToStream, &out, &err));
}

}  // namespace quorvane::cli

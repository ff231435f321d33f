// The algebra and matrix commands live in a module of their own, loaded only when asked for:
// the other commands start without GiNaC and CLN.
#include <istream>
#include <ostream>

#include "cli/algebraentry.h"
#include "cli/commandmodule.h"
#include "cli/commands.h"
#include "cli/streams.h"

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

}  // namespace

int RunAlgebra(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const auto entry = reinterpret_cast<QuorvaneAlgebraEntry>(
        LoadCommandEntry({kAlgebraModuleName, kAlgebraEntryName, "代数", "计算"}, err));
    if (entry == nullptr) return 1;
    const std::vector<const char*> argv = ArgumentPointers(args);
    return Finish(
        out, err,
        entry(static_cast<int>(argv.size()), argv.data(), Read, &in, WriteToStream, &out, &err));
}

}  // namespace quorvane::cli

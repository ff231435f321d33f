// The algebra module: what quorvane-cli calls once it has loaded it.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/algebracommand.h"
#include "cli/algebraentry.h"

extern "C" QUORVANE_MODULE_EXPORT int quorvane_run_algebra(int argc, const char* const* argv,
                                                           QuorvaneRead read, void* in,
                                                           QuorvaneWrite write, void* out,
                                                           void* err) {
    quorvane::cli::ReadBuffer inBuffer(read, in);
    quorvane::cli::WriteBuffer outBuffer(write, out);
    quorvane::cli::WriteBuffer errBuffer(write, err);
    std::istream inStream(&inBuffer);
    std::ostream outStream(&outBuffer);
    std::ostream errStream(&errBuffer);
    const std::vector<std::string> args(argv, argv + argc);
    try {
        return quorvane::cli::RunAlgebraCommand(args, inStream, outStream, errStream);
    } catch (const std::bad_alloc&) {
        errStream << "内存不足\n";
    } catch (const std::exception&) {
        errStream << "无法计算这个表达式\n";
    }
    return 1;
}

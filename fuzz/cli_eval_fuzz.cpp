// libFuzzer target: `quorvane-cli eval` reading expressions from standard input, one per line,
// with one evaluator kept across them; the first byte's lowest two bits give --degrees or
// --gradians.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> args;
    if ((data[0] & 3) == 1) args.emplace_back("--degrees");
    if ((data[0] & 3) == 2) args.emplace_back("--gradians");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::ostringstream out;
    std::ostringstream err;
    quorvane::cli::RunEval(args, in, out, err);
    return 0;
}

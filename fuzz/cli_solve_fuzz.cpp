// libFuzzer target: `quorvane-cli solve` on operands from the input, one per line. The first
// byte's lowest two bits choose an equation (with --from and --to when there are three lines),
// --poly or --linear, the next two --degrees or --gradians. Equations are kept short: each is
// evaluated at a few thousand points.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int kind = data[0] & 3, unit = (data[0] >> 2) & 3;
    std::vector<std::string> operands;
    std::string operand;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n') {
            operands.push_back(operand);
            operand.clear();
        } else {
            operand += static_cast<char>(data[i]);
        }
    }
    operands.push_back(operand);
    std::vector<std::string> args;
    if (unit == 1) args.emplace_back("--degrees");
    if (unit == 2) args.emplace_back("--gradians");
    if (kind == 0) {
        if (size > 96) return 0;
        if (operands.size() == 3) {
            args.insert(args.end(), {"--from", operands[0], "--to", operands[1], "--"});
            operands.erase(operands.begin(), operands.begin() + 2);
        }
    } else {
        args.emplace_back(kind == 1 ? "--poly" : "--linear");
    }
    args.insert(args.end(), operands.begin(), operands.end());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    quorvane::cli::RunSolve(args, in, out, err);
    return 0;
}

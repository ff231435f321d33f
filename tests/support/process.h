#pragma once

#include <string>
#include <vector>

namespace quorvane::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the given arguments and standard input, capturing both output streams;
// the variables named in `unset` are taken out of its environment.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, const std::vector<std::string>& unset = {});

}  // namespace quorvane::testing

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::testing {

struct ProcessResult {
    int exitCode = -1;  // -1 when the program ended by a signal
    std::string out;
    std::string err;
    long maxResidentKiB = 0;  // the most memory the program held
};

// Where the program's standard streams come from and go to, beyond text in and captured text out.
struct ProcessStreams {
    std::string input;                      // standard input's text, unless inputPath is given
    std::optional<std::string> inputPath;   // a file (or folder, or device) as standard input
    bool closeInput = false;                // started without standard input (`<&-`)
    std::optional<std::string> outputPath;  // standard output goes there instead of `out`
    bool closeOutput = false;               // started without standard output (`>&-`)
    std::vector<std::string> unset;         // variables taken out of its environment
    std::vector<std::pair<std::string, std::string>> set;  // and variables given to it
    // The largest file it may write (RLIMIT_FSIZE, SIGXFSZ ignored: a write past it fails as on
    // a full disk).
    std::optional<long> fileSizeLimit;
    // Started by root: the user (and group) it runs as, for whom file permissions hold.
    std::optional<unsigned> user;
};

// Runs a program with the given arguments and standard input, capturing both output streams;
// the variables named in `unset` are taken out of its environment.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, const std::vector<std::string>& unset = {});
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessStreams& streams);

}  // namespace quorvane::testing

// libFuzzer target: `quorvane-cli` commands on any input and from any kind of source. The first
// byte's lowest two bits give `eval --degrees` or `--gradians`; its next three bits choose what
// the rest is and where it comes from: eval's standard input (as text, from a file, from a
// folder, closed), the file of `stats`, of `big add @FILE`, of `convert --table`, or eval into
// output that cannot be written. No command may throw, and each ends with a status.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

// An output that refuses every byte, as a full disk or a closed descriptor does.
class RefusingBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return folder;
}

std::string FileOf(const std::string& bytes) {
    const std::string path = Folder() + "/input";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using quorvane::cli::RunMain;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> eval{"eval"};
    if ((data[0] & 3) == 1) eval.emplace_back("--degrees");
    if ((data[0] & 3) == 2) eval.emplace_back("--gradians");
    std::ostringstream out, err;
    std::istringstream noInput;
    int status = 0;
    const bool variant = (data[0] & 0x20) != 0;
    switch ((data[0] >> 2) & 7) {
        case 0: {
            std::istringstream in(text);
            status = RunMain(eval, in, out, err);
            break;
        }
        case 1: {
            std::ifstream in(FileOf(text), std::ios::binary);
            status = RunMain(eval, in, out, err);
            break;
        }
        case 2: {
            // A folder opens as a stream whose every read fails.
            std::ifstream in(Folder(), std::ios::binary);
            status =
                RunMain(variant ? std::vector<std::string>{"stats", "--runs"} : eval, in, out, err);
            break;
        }
        case 3: {
            std::istringstream in(text);
            in.setstate(std::ios::badbit);  // as main() marks a closed standard input
            status = RunMain(eval, in, out, err);
            break;
        }
        case 4:
            status =
                RunMain({"stats", variant ? "--table" : "--runs", FileOf(text)}, noInput, out, err);
            break;
        case 5:
            status = RunMain({"big", "add", "@" + FileOf(text), "1"}, noInput, out, err);
            break;
        case 6:
            status = RunMain({"convert", "--table", FileOf(text), "--list"}, noInput, out, err);
            break;
        case 7: {
            std::istringstream in(text);
            RefusingBuffer refusing;
            std::ostream full(&refusing);
            status = RunMain(eval, in, full, err);
            if (!text.empty() && status != 1) std::abort();  // a line, but nothing written
            break;
        }
    }
    if (status < 0 || status > 2) std::abort();
    return 0;
}

#include <istream>
#include <ostream>

#include "cli/commands.h"
#include "cli/streamsink.h"
#include "engine/evaluator.h"
#include "engine/utf.h"

namespace quorvane::cli {

namespace {

bool EvaluateLine(Evaluator& evaluator, const std::string& line, std::ostream& out) {
    std::u16string result = evaluator.EvaluateExpression(FromUtf8(line));
    out << ToUtf8(result) << '\n';
    return IsNumberText(result) == kYes;
}

}  // namespace

int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    bool degrees = false;
    std::size_t first = 0;
    for (; first < args.size(); ++first) {
        if (args[first] == "--degrees") {
            degrees = true;
        } else if (args[first] == "--") {
            ++first;
            break;
        } else {
            break;
        }
    }

    StreamSink sink(err);
    Evaluator evaluator(sink, [degrees] { return degrees; });
    bool allNumbers = true;
    if (first < args.size()) {
        for (std::size_t i = first; i < args.size(); ++i) {
            allNumbers = EvaluateLine(evaluator, args[i], out) && allNumbers;
        }
    } else {
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            allNumbers = EvaluateLine(evaluator, line, out) && allNumbers;
        }
    }
    out.flush();
    return allNumbers ? 0 : 1;
}

}  // namespace quorvane::cli

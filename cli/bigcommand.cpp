#include <algorithm>
#include <ostream>

#include "bignum/digitstrings.h"
#include "bignum/powers.h"
#include "cli/commands.h"
#include "cli/streamsink.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::cli {

namespace {

constexpr const char* kBigUsage =
    "usage: quorvane-cli big [--digits] add|sub|mul|div A B\n"
    "       quorvane-cli big [--digits] pow BASE EXP\n"
    "       quorvane-cli big [--digits] fact N\n";

using Routine = std::u16string (*)(std::u16string_view, std::u16string_view, MessageSink&);

Routine BinaryRoutine(const std::string& name) {
    if (name == "add") return bignum::AddDigitStrings;
    if (name == "sub") return bignum::SubtractDigitStrings;
    if (name == "mul") return bignum::MultiplyDigitStrings;
    if (name == "div") return bignum::DivideDigitStrings;
    return nullptr;
}

bool AlwaysGoOn(int, int) {
    return true;
}

}  // namespace

int RunBig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::size_t next = 0;
    const bool digits = next < args.size() && args[next] == "--digits";
    if (digits) ++next;
    if (next >= args.size()) {
        err << kBigUsage;
        return 2;
    }
    const std::string& command = args[next++];
    const std::vector<std::u16string> operands = [&] {
        std::vector<std::u16string> texts;
        for (std::size_t i = next; i < args.size(); ++i)
            texts.push_back(FromUtf8(args[i]));
        return texts;
    }();

    StreamSink sink(err);
    std::u16string result;
    bool ok = false;
    if (Routine routine = BinaryRoutine(command); routine != nullptr && operands.size() == 2) {
        result = routine(operands[0], operands[1], sink);
        ok = result != kNull;
    } else if (command == "pow" && operands.size() == 2) {
        const bignum::RunResult run =
            bignum::PowerOfDigitStrings(operands[0], operands[1], sink, AlwaysGoOn);
        ok = run.outcome == bignum::RunOutcome::Done;
        result = run.result;
    } else if (command == "fact" && operands.size() == 1) {
        // A terminal run asks nothing: a long factorial simply runs.
        const bignum::RunResult run = bignum::FactorialOfDigitStrings(
            operands[0], sink, [] { return true; }, AlwaysGoOn);
        ok = run.outcome == bignum::RunOutcome::Done;
        result = run.result;
    } else {
        err << kBigUsage;
        return 2;
    }
    if (!ok) return 1;
    out << ToUtf8(result) << '\n';
    if (digits) {
        out << std::count_if(result.begin(), result.end(), IsAsciiDigit) << '\n';
    }
    out.flush();
    return 0;
}

}  // namespace quorvane::cli

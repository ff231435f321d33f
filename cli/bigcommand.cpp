#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "bignum/digitstrings.h"
#include "bignum/powers.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/streams.h"
#include "cli/streamsink.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "io/wholefile.h"

namespace quorvane::cli {

namespace {

using Routine = std::u16string (*)(std::u16string_view, std::u16string_view, MessageSink&);

Routine BinaryRoutine(const std::string& name) {
    if (name == "add") return bignum::AddDigitStrings;
    if (name == "sub") return bignum::SubtractDigitStrings;
    if (name == "mul") return bignum::MultiplyDigitStrings;
    return nullptr;
}

bool AlwaysGoOn(int, int) {
    return true;
}

// Far more digits than a run can use, and little enough memory that reading never fails.
constexpr std::size_t kLongestOperand = 256u << 20;

void DropLineEnd(std::string& text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

// "-" takes the next line of standard input and "@FILE" a whole file (without its last line
// end or a UTF-8 byte-order mark), so operands can be longer than the system lets arguments be.
std::optional<std::u16string> ReadOperand(const std::string& arg, std::istream& in,
                                          std::ostream& err) {
    std::string text;
    if (arg == "-") {
        const LineRead read = ReadLine(in, text, kLongestOperand);
        if (read == LineRead::Error) {
            ReportUnreadableInput(err);
            return std::nullopt;
        }
        if (read == LineRead::End) {
            err << "标准输入没有可读的行\n";
            return std::nullopt;
        }
        if (read == LineRead::TooLong) {
            ReportTooLong(err, "标准输入", "一行", kLongestOperand);
            return std::nullopt;
        }
    } else if (arg.starts_with('@')) {
        io::FileRead file = io::ReadWholeFile(arg.substr(1), kLongestOperand);
        if (!file) {
            err << "无法读取文件：" << arg.substr(1)
                << io::DescribeFailure(file.failure, kLongestOperand) << '\n';
            return std::nullopt;
        }
        text = std::move(*file.bytes);
        DropLineEnd(text);
    } else {
        return FromUtf8(arg);
    }
    return FromUtf8(io::WithoutByteOrderMark(text));
}

}  // namespace

int RunBig(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    std::size_t next = 0;
    const bool digits = next < args.size() && args[next] == "--digits";
    if (digits) ++next;
    if (next >= args.size()) {
        err << kBigHelp.usage;
        return 2;
    }
    const std::string& command = args[next++];
    std::vector<std::u16string> operands;
    for (std::size_t i = next; i < args.size(); ++i) {
        std::optional<std::u16string> text = ReadOperand(args[i], in, err);
        if (!text) return 1;
        operands.push_back(std::move(*text));
    }

    StreamSink sink(err);
    // What the window's result boxes end with: "NULL" after a failed addition, subtraction or
    // multiplication; after a failed division, power or factorial the boxes keep their texts,
    // which are empty in a window just opened.
    std::u16string result;
    bool ok = false;
    if (command == "div" && operands.size() == 2) {
        result = bignum::DivideDigitStrings(operands[0], operands[1], sink);
        ok = result != kNull;
        if (!ok) result.clear();
    } else if (Routine routine = BinaryRoutine(command);
               routine != nullptr && operands.size() == 2) {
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
        err << kBigHelp.usage;
        return 2;
    }
    out << ToUtf8(result) << '\n';
    if (digits) {
        if (ok || command == "add" || command == "sub" || command == "mul") {
            out << std::count_if(result.begin(), result.end(), IsAsciiDigit);
        }
        out << '\n';
    }
    return Finish(out, err, ok ? 0 : 1);
}

}  // namespace quorvane::cli

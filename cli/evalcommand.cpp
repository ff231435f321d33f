#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/streams.h"
#include "cli/streamsink.h"
#include "engine/compiled.h"
#include "engine/evaluator.h"
#include "engine/utf.h"
#include "engine/widthfold.h"

namespace quorvane::cli {

namespace {

// An expression has at most 32,767 characters, so a longer line fails the same way when only
// this much of it is kept.
constexpr std::size_t kLongestLine = 1 << 20;

// A line without "A" is its own program at any value of it: compiled into one program's
// storage line after line, it costs less than the rewriting, and gives the text engine's result
// and messages. `number` is set when the program gave the result, which is then a number without
// asking.
std::u16string Evaluate(Evaluator& evaluator, CompiledExpression& program,
                        const std::u16string& text, bool& number) {
    number = false;
    if (text.find(u'A') == std::u16string::npos && program.Assign(text))
        return program.EvaluateText(0.0, evaluator, &number).text;
    return evaluator.EvaluateExpression(text);
}

bool IsAscii(char16_t c) {
    return c < 0x80;
}

// A line typed with a Chinese input method reads as the same line typed in ASCII; a line in
// ASCII, which is most of them, is already what the folding would give.
std::u16string LineText(const std::string& line) {
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return IsAscii(static_cast<unsigned char>(c)); }))
        return std::u16string(line.begin(), line.end());
    return FoldWidth(FromUtf8(line));
}

// A result, most often a number's text in ASCII, written with its LF.
void WriteLine(const std::u16string& text, std::ostream& out) {
    std::array<char, 64> bytes;
    if (text.size() < bytes.size() && std::all_of(text.begin(), text.end(), IsAscii)) {
        std::transform(text.begin(), text.end(), bytes.begin(),
                       [](char16_t c) { return static_cast<char>(c); });
        bytes[text.size()] = '\n';
        out.write(bytes.data(), static_cast<std::streamsize>(text.size() + 1));
    } else {
        out << ToUtf8(text) << '\n';
    }
}

bool EvaluateLine(Evaluator& evaluator, CompiledExpression& program, const std::string& line,
                  std::ostream& out) {
    bool number = false;
    std::u16string result = Evaluate(evaluator, program, LineText(line), number);
    WriteLine(result, out);
    return number || IsNumberText(result) == kYes;
}

}  // namespace

int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    AngleUnit unit = AngleUnit::Radians;
    std::size_t first = 0;
    for (; first < args.size(); ++first) {
        if (args[first] == "--degrees") {
            unit = AngleUnit::Degrees;
        } else if (args[first] == "--gradians") {
            unit = AngleUnit::Gradians;
        } else if (args[first] == "--") {
            ++first;
            break;
        } else {
            break;
        }
    }

    StreamSink sink(err);
    Evaluator evaluator(sink, [unit] { return unit; });
    CompiledExpression program;
    bool allNumbers = true;
    if (first < args.size()) {
        for (std::size_t i = first; i < args.size() && out; ++i) {
            allNumbers = EvaluateLine(evaluator, program, args[i], out) && allNumbers;
        }
    } else {
        // Editors on Windows start a UTF-8 file with a byte-order mark; it is not text.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        std::string line;
        bool firstLine = true;
        // Output that can no longer be written ends the reading.
        while (out && ReadLine(in, line, kLongestLine) == LineRead::Line) {
            if (firstLine && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
            firstLine = false;
            allNumbers = EvaluateLine(evaluator, program, line, out) && allNumbers;
        }
        if (in.bad()) {
            ReportUnreadableInput(err);
            allNumbers = false;
        }
    }
    return Finish(out, err, allNumbers ? 0 : 1);
}

}  // namespace quorvane::cli

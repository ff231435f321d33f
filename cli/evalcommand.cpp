#include <algorithm>
#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#if QUORVANE_ALGEBRA
#include "algebra/exactformmodule.h"
#endif
#include "cli/streams.h"
#include "cli/streamsink.h"
#include "engine/compiled.h"
#include "engine/concatenation.h"
#include "engine/evaluator.h"
#include "engine/utf.h"
#include "engine/widthfold.h"

namespace quorvane::cli {

namespace {

bool IsAscii(char16_t c) {
    return c < 0x80;
}

// A line typed with a Chinese input method reads as the same line typed in ASCII; a line in
// ASCII, which is most of them, is already what the folding would give. Into `text`, whose
// storage is reused line after line.
void LineText(const std::string& line, std::u16string& text) {
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return IsAscii(static_cast<unsigned char>(c)); })) {
        text.assign(line.begin(), line.end());
    } else {
        text = FoldWidth(FromUtf8(line));
    }
}

// A result, most often a number's text in ASCII, written with its LF.
void WriteLine(std::u16string_view text, std::ostream& out) {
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

// A line without "A" is its own program at any value of it: compiled into one program's storage
// line after line, it costs less than the rewriting, and gives the text engine's result and
// messages (no line reads the registers another left); what the program gives is a number
// without asking. `text` is the line's storage, reused.
// With --exact, the result and, after a TAB, its exact form when it has one.
struct ExactForms {
#if QUORVANE_ALGEBRA
    // Mutable: the module loads on first use.
    mutable std::optional<algebra::ExactFormModule> module;
#endif
    bool asked = false;

    void Write(std::u16string_view text, AngleUnit unit, double value, std::u16string_view result,
               std::ostream& out) const {
#if QUORVANE_ALGEBRA
        if (module) {
            if (const std::optional<std::u16string> form = module->Of(text, unit, value, result)) {
                out << ToUtf8(result) << '\t' << ToUtf8(*form) << '\n';
                return;
            }
        }
#else
        (void)text, (void)unit, (void)value;
#endif
        WriteLine(result, out);
    }
};

bool EvaluateLine(Evaluator& evaluator, CompiledExpression& program, const std::string& line,
                  std::u16string& text, std::ostream& out, bool strict, std::ostream& err,
                  const ExactForms& exact) {
    LineText(line, text);
    // Text joined to a result is no product; strictly, it is refused.
    if (strict && !ConcatenationPlaces(text).empty()) {
        err << "缺少运算符：" << ToUtf8(text) << '\n';
        WriteLine(kNull, out);
        return false;
    }
    if (text.find(u'A') == std::u16string::npos && program.Assign(text)) {
        if (const std::optional<double> value = program.Value(0.0, evaluator.Question())) {
            if (exact.asked) {
                const NumberText written = WrittenResult(*value);
                exact.Write(text, evaluator.Question()(), *value, written.View(), out);
            } else {
                WriteLine(WrittenResult(*value).View(), out);
            }
            return true;
        }
    }
    std::u16string result = evaluator.EvaluateExpression(text);
    const bool number = IsNumberText(result) == kYes;
    if (exact.asked && number) {
        exact.Write(text, evaluator.Question()(), ParseNumber(result), result, out);
    } else {
        WriteLine(result, out);
    }
    return number;
}

}  // namespace

int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    AngleUnit unit = AngleUnit::Radians;
    bool strict = false;
    ExactForms exact;
    std::size_t first = 0;
    for (; first < args.size(); ++first) {
        if (args[first] == "--degrees") {
            unit = AngleUnit::Degrees;
        } else if (args[first] == "--gradians") {
            unit = AngleUnit::Gradians;
        } else if (args[first] == "--strict") {
            strict = true;
        } else if (args[first] == "--exact") {
            exact.asked = true;
        } else if (args[first] == "--") {
            ++first;
            break;
        } else {
            break;
        }
    }

    bool allNumbers = true;
    if (exact.asked) {
#if QUORVANE_ALGEBRA
        exact.module.emplace();
        if (!exact.module->Available()) exact.module.reset();
        const bool found = exact.module.has_value();
#else
        const bool found = false;
#endif
        if (!found) {
            err << "找不到代数模块，无法给出精确值。\n";
            allNumbers = false;
        }
    }
    StreamSink sink(err);
    Evaluator evaluator(sink, [unit] { return unit; });
    CompiledExpression program;
    std::u16string text;
    if (first < args.size()) {
        for (std::size_t i = first; i < args.size() && out; ++i) {
            allNumbers = EvaluateLine(evaluator, program, args[i], text, out, strict, err, exact) &&
                         allNumbers;
        }
    } else {
        const bool read = ReadInputLines(in, out, err, [&](std::string& line) {
            allNumbers =
                EvaluateLine(evaluator, program, line, text, out, strict, err, exact) && allNumbers;
        });
        if (!read) allNumbers = false;
    }
    return Finish(out, err, allNumbers ? 0 : 1);
}

}  // namespace quorvane::cli

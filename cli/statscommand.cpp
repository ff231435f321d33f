#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/streamsink.h"
#include "engine/evaluator.h"
#include "engine/utf.h"
#include "statistics/statisticsrules.h"

namespace quorvane::cli {

namespace {

constexpr const char* kStatsUsage = "usage: quorvane-cli stats [--runs | --table] [FILE]\n";

enum class Source { Lines, Runs, Cells };

std::string ReadAll(std::istream& in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();  // an empty input leaves an empty text
    return std::move(bytes).str();
}

// Each non-empty line is one entry, evaluated as the window's add button does; a line that gives
// no number is reported with its number and left out.
std::vector<std::u16string> EvaluateLines(Evaluator& evaluator, std::u16string_view text,
                                          std::ostream& err, bool& rejected) {
    std::vector<std::u16string> entries;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::u16string result = evaluator.EvaluateExpression(line);
        if (IsNumberText(result) == kYes) {
            entries.push_back(std::move(result));
        } else {
            err << "第" << lineNumber + 1 << "行未加入：" << ToUtf8(line) << '\n';
            rejected = true;
        }
    }
    return entries;
}

}  // namespace

int RunStats(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
    Source source = Source::Lines;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--runs" || arg == "--table") {
            if (source != Source::Lines) {
                err << kStatsUsage;
                return 2;
            }
            source = arg == "--runs" ? Source::Runs : Source::Cells;
        } else if (arg.starts_with("--")) {
            err << kStatsUsage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() > 1) {
        err << kStatsUsage;
        return 2;
    }

    std::string bytes;
    if (files.empty() || files[0] == "-") {
        bytes = ReadAll(in);
    } else {
        std::ifstream file(files[0], std::ios::binary);
        if (!file) {
            err << "无法读取文件：" << files[0] << '\n';
            return 1;
        }
        bytes = ReadAll(file);
    }
    std::u16string text = FromUtf8(bytes);
    if (!text.empty() && text.front() == u'\uFEFF') text.erase(0, 1);  // a byte order mark

    StreamSink sink(err);
    Evaluator evaluator(sink, [] { return false; });
    bool failed = false;
    std::vector<std::u16string> entries;
    switch (source) {
        case Source::Lines:
            entries = EvaluateLines(evaluator, text, err, failed);
            break;
        case Source::Runs:
            entries = statistics::ExtractRuns(text);
            break;
        case Source::Cells: {
            std::size_t skipped = 0;
            entries = statistics::ExtractCells(text, &skipped);
            if (skipped > 0) err << ToUtf8(statistics::SkippedCellsNote(skipped)) << '\n';
            break;
        }
    }
    for (const std::u16string& line : statistics::ResultLines(evaluator, entries)) {
        out << ToUtf8(line) << '\n';
        failed = failed || std::u16string_view(line).ends_with(statistics::kNoResult);
    }
    out.flush();
    return failed ? 1 : 0;
}

}  // namespace quorvane::cli

#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/streams.h"
#include "cli/streamsink.h"
#include "engine/evaluator.h"
#include "engine/utf.h"
#include "engine/widthfold.h"
#include "io/wholefile.h"
#include "statistics/regression.h"
#include "statistics/statisticsrules.h"

namespace quorvane::cli {

namespace {

// A line, run or cell longer than this is no number (an expression has at most 32,767
// characters): the reading ends there, so memory does not grow with the input.
constexpr std::size_t kLongestEntry = 1 << 20;

enum class Source { Lines, Runs, Cells };

bool IsAsciiRunSeparator(char c) {
    return static_cast<unsigned char>(c) < 0x80 && !IsAsciiDigit(static_cast<char16_t>(c)) &&
           c != '.';
}

bool IsCellSeparator(char c) {
    return c == '\t' || c == '\n';
}

// The text of one piece of the input; a byte-order mark only starts the first.
std::u16string PieceText(std::string_view bytes, bool& first) {
    if (first) bytes = io::WithoutByteOrderMark(bytes);
    first = false;
    return FromUtf8(bytes);
}

// Each non-empty line is one entry, evaluated as the window's add button does; a line that gives
// no number is reported with its number and left out.
PiecesRead AddLines(std::istream& in, Evaluator& evaluator, statistics::RunningResults& results,
                    std::ostream& err, bool& rejected) {
    std::string bytes;
    bool first = true;
    LineRead read = LineRead::End;
    for (std::size_t lineNumber = 1; (read = ReadLine(in, bytes, kLongestEntry)) == LineRead::Line;
         ++lineNumber) {
        const std::u16string line = FoldWidth(PieceText(bytes, first));
        if (line.empty()) continue;
        std::u16string result = evaluator.EvaluateExpression(line);
        if (IsNumberText(result) == kYes) {
            results.Add(result);
        } else {
            err << "第" << lineNumber << "行未加入：" << ToUtf8(line) << '\n';
            rejected = true;
        }
    }
    if (in.bad()) return PiecesRead::Error;
    return read == LineRead::TooLong ? PiecesRead::TooLong : PiecesRead::Done;
}

// The runs or cells of the input piece by piece, each piece cut after a separator of its kind;
// the non-empty cells that are no numbers are counted in skipped.
PiecesRead AddFound(std::istream& in, Source source, statistics::RunningResults& results,
                    std::size_t& skipped) {
    bool first = true;
    return ReadPieces(
        in, kLongestEntry, source == Source::Runs ? IsAsciiRunSeparator : IsCellSeparator,
        [&](std::string_view bytes) {
            const std::u16string text = PieceText(bytes, first);
            if (source == Source::Cells) {
                skipped += statistics::VisitCells(
                    text, [&results](std::u16string_view cell, std::optional<double> written) {
                        results.Add(cell, written);
                    });
                return;
            }
            for (const std::u16string& entry : statistics::ExtractRuns(text))
                results.Add(entry);
        });
}

struct PairOptions {
    bool enabled = false;
    statistics::Model model = statistics::Model::Linear;
    std::vector<std::string> predictY, predictX;
};

// An operand of --predict or --predict-x is an expression, as everywhere a number is asked for.
std::optional<std::u16string> Operand(Evaluator& evaluator, const std::string& text) {
    std::u16string result = evaluator.EvaluateExpression(FoldWidth(FromUtf8(text)));
    if (IsNumberText(result) != kYes) return std::nullopt;
    return result;
}

// `--xy`: the pairs of the input, the fit and the predictions, one "name = value" a line.
int RunPairs(const PairOptions& options, bool table, std::istream& input, std::ostream& out,
             std::ostream& err, const std::function<int(PiecesRead)>& unreadable) {
    std::vector<statistics::Pair> pairs;
    std::size_t skipped = 0;
    bool first = true;
    const PiecesRead read = ReadPieces(
        input, kLongestEntry, [](char c) { return c == '\n'; },
        [&](std::string_view bytes) {
            const std::u16string text = FoldWidth(PieceText(bytes, first));
            std::size_t skippedHere = 0;
            for (statistics::Pair& pair : table ? statistics::ExtractPairs(text, &skippedHere)
                                                : statistics::ReadPairLines(text, &skippedHere))
                pairs.push_back(std::move(pair));
            skipped += skippedHere;
        });
    if (read != PiecesRead::Done) return unreadable(read);
    if (skipped > 0) err << ToUtf8(statistics::SkippedRowsNote(skipped)) << '\n';
    const statistics::FitResult result = statistics::FitModel(options.model, pairs);
    if (!result.fit) {
        err << ToUtf8(result.message) << '\n';
        return Finish(out, err, 1);
    }
    const statistics::Fit& fit = *result.fit;
    bool failed = false;
    const std::vector<statistics::ResultRow> rows = statistics::FitRows(fit);
    for (std::size_t i = 0; i < statistics::CoefficientRowCount(fit); ++i) {
        out << ToUtf8(rows[i].name) << " = " << ToUtf8(rows[i].value) << '\n';
        failed = failed || std::u16string_view(rows[i].value).ends_with(kErrorMark);
    }
    StreamSink sink(err);
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (const std::string& text : options.predictY) {
        const std::optional<std::u16string> x = Operand(evaluator, text);
        const std::optional<double> y = x ? statistics::PredictY(fit, *x) : std::nullopt;
        out << "ŷ = " << (y ? FormatDoubleUtf8(*y) : ToUtf8(kErrorMark)) << '\n';
        failed = failed || !y;
    }
    for (const std::string& text : options.predictX) {
        const std::optional<std::u16string> y = Operand(evaluator, text);
        const statistics::Inverted x =
            y ? statistics::PredictX(fit, *y) : statistics::Inverted{{}, u"无法由 y 求 x"};
        if (x.values.empty()) {
            out << "x̂ = " << ToUtf8(kErrorMark) << '\n';
            err << ToUtf8(x.message) << '\n';
            failed = true;
        }
        // Both roots of the quadratic, the smaller first.
        for (double value : x.values)
            out << "x̂ = " << FormatDoubleUtf8(value) << '\n';
    }
    return Finish(out, err, failed ? 1 : 0);
}

struct StatsOptions {
    Source source = Source::Lines;
    statistics::Groups groups = statistics::Groups::Seven;
    PairOptions pairs;
    std::vector<std::string> files;
};

// The options as given, or nothing where they do not go together (the usage is then said).
std::optional<StatsOptions> ReadOptions(const std::vector<std::string>& args) {
    StatsOptions options;
    bool pairOnly = false;  // an option that only --xy takes
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--xy") {
            options.pairs.enabled = true;
        } else if (arg == "--fit" && hasValue) {
            const statistics::ModelInfo* model = statistics::FindModel(args[++i]);
            if (model == nullptr) return std::nullopt;
            options.pairs.model = model->model;
            pairOnly = true;
        } else if ((arg == "--predict" || arg == "--predict-x") && hasValue) {
            (arg == "--predict" ? options.pairs.predictY : options.pairs.predictX)
                .push_back(args[++i]);
            pairOnly = true;
        } else if (arg == "--more") {
            options.groups = statistics::Groups::Both;
        } else if (arg == "--runs" || arg == "--table") {
            if (options.source != Source::Lines) return std::nullopt;
            options.source = arg == "--runs" ? Source::Runs : Source::Cells;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    const bool wrongGroup = options.pairs.enabled ? (options.groups == statistics::Groups::Both ||
                                                     options.source == Source::Runs)
                                                  : pairOnly;
    if (options.files.size() > 1 || wrongGroup) return std::nullopt;
    return options;
}

}  // namespace

int RunStats(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
    const std::optional<StatsOptions> options = ReadOptions(args);
    if (!options) {
        err << kStatsHelp.usage;
        return 2;
    }
    const Source source = options->source;
    const statistics::Groups groups = options->groups;
    const PairOptions& pairOptions = options->pairs;
    const std::vector<std::string>& files = options->files;

    std::ifstream file;
    const bool fromFile = !files.empty() && files[0] != "-";
    // Said as every reader of a named file says it.
    auto unreadable = [&](io::ReadFailure failure) {
        std::error_code error;
        if (std::filesystem::is_directory(files[0], error)) failure = io::ReadFailure::Folder;
        err << "无法读取文件：" << files[0] << io::DescribeFailure(failure, 0) << '\n';
        return 1;
    };
    if (fromFile) {
        file.open(files[0], std::ios::binary);
        if (!file) return unreadable(io::ReadFailure::CannotOpen);
    }
    std::istream& input = fromFile ? file : in;
    // A unit longer than is read ends the command, said with where it was.
    const auto failedRead = [&](PiecesRead read, std::string_view unit) {
        if (read == PiecesRead::TooLong) {
            ReportTooLong(err, fromFile ? "文件 " + files[0] + " " : std::string("标准输入"), unit,
                          kLongestEntry);
            return 1;
        }
        if (fromFile) return unreadable(io::ReadFailure::ReadError);
        ReportUnreadableInput(err);
        return 1;
    };
    if (pairOptions.enabled) {
        return RunPairs(pairOptions, source == Source::Cells, input, out, err,
                        [&](PiecesRead read) { return failedRead(read, "一行"); });
    }

    StreamSink sink(err);
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    statistics::RunningResults results(evaluator, statistics::kChunkLength, groups);
    bool failed = false;
    std::size_t skipped = 0;
    const PiecesRead read = source == Source::Lines
                                ? AddLines(input, evaluator, results, err, failed)
                                : AddFound(input, source, results, skipped);
    if (read != PiecesRead::Done)
        return failedRead(read, source == Source::Lines ? "一行" : "一项");
    if (skipped > 0) err << ToUtf8(statistics::SkippedCellsNote(skipped)) << '\n';
    // The seven lines first and as always, so scripts reading them are not disturbed.
    for (const std::u16string& line : results.Lines()) {
        out << ToUtf8(line) << '\n';
        failed = failed || std::u16string_view(line).ends_with(statistics::kNoResult);
    }
    for (const std::u16string& line : results.MoreLines())
        out << ToUtf8(line) << '\n';
    return Finish(out, err, failed ? 1 : 0);
}

}  // namespace quorvane::cli

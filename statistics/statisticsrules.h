#pragma once

// The statistics tool's rules, without any window: the numbers taken from clipboard text (digit
// runs, or the cells of a copied table), the sum and square texts the evaluator reduces, and the
// seven result lines. The window and the command line share them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiled.h"
#include "engine/evaluator.h"
#include "statistics/summary.h"

namespace quorvane::statistics {

// What a line shows after its label when the computation has no defined value.
inline constexpr std::u16string_view kNoResult = kErrorMark;

inline constexpr std::u16string_view kCountLabel = u"总个数：";
inline constexpr std::u16string_view kSumLabel = u"数值总和：";
inline constexpr std::u16string_view kSquaresLabel = u"平方和：";
inline constexpr std::u16string_view kMeanLabel = u"平均值：";
inline constexpr std::u16string_view kVarianceLabel = u"方差：";
inline constexpr std::u16string_view kDeviationOneLabel = u"标准偏差一：";
inline constexpr std::u16string_view kDeviationTwoLabel = u"标准偏差二：";

// Every run of digits and "." in the text, the last one included, kept as it stands; runs that
// are not numbers ("1.2.3", ".") are left out.
std::vector<std::u16string> ExtractRuns(std::u16string_view text);

// The cells of a table copied as text (TAB between cells, LF or CR LF after rows), the cell after
// the last separator included; cells that are not numbers (headings, empty cells) are left out.
// A cell is kept as it stands, except that a spreadsheet's number format is read: well-formed
// thousands grouping ("1,234.50", groups of three digits after the first) and a leading "¥",
// "￥" or "$" (after an optional sign) give the plain number ("1234.50"). The count of non-empty
// cells left out goes to `skipped` when given.
std::vector<std::u16string> ExtractCells(std::u16string_view text, std::size_t* skipped = nullptr);
// What one field of a copied table holds: a number as it stands (its WrittenFormValue in
// `written` when it is in the plain written form), a spreadsheet's number converted into
// `plain`, only blanks, or anything else.
enum class CellKind { Number, Converted, Blank, Other };
CellKind ClassifyCell(std::u16string_view field, std::optional<double>& written,
                      std::u16string& plain);

// The same cells handed over one by one, without a list of them, each with its value when it is
// in the plain written form (read once for both); the count left out returned. A template, so
// the loop over a long paste calls `take` directly.
template <typename Take>
std::size_t VisitCells(std::u16string_view text, Take&& take) {
    std::size_t left = 0;
    std::size_t start = 0;
    std::u16string plain;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\t' && text[i] != u'\n') continue;
        std::u16string_view field = text.substr(start, i - start);
        // A CR LF row end leaves its CR at the end of the cell.
        if ((i == text.size() || text[i] == u'\n') && !field.empty() && field.back() == u'\r')
            field.remove_suffix(1);
        start = i + 1;
        std::optional<double> written;
        switch (ClassifyCell(field, written, plain)) {
            case CellKind::Number:
                take(field, written);
                break;
            case CellKind::Converted:
                take(std::u16string_view(plain), std::optional<double>());
                break;
            case CellKind::Blank:
                break;
            case CellKind::Other:
                ++left;
                break;
        }
    }
    return left;
}

// One cell's number as ExtractCells takes it (the spreadsheet's format read), or nothing.
std::optional<std::u16string> CellNumber(std::u16string_view cell);
// Whether a cell holds only blanks, so that leaving it out is no skip.
bool IsBlankCell(std::u16string_view cell);
// What the window and the command line say when cells were left out ("有 2
// 个单元格不是数字，未提取").
std::u16string SkippedCellsNote(std::size_t skipped);

// An entry as the engine writes numbers ("+5" and " 5" as "5", "1E3" as "1000"), which is how it
// stands in the sum and square texts; an entry that is not a number stays as it is.
std::u16string NumberText(std::u16string_view entry);

enum class Term { Value, Square };

// The evaluator's texts stay below this length, with room for the squares to grow while they
// are reduced; each chunk of a long list starts from the previous chunk's result, so the chunks
// give the same result as one long text would.
inline constexpr std::size_t kChunkLength = 1024;

// The sum of the numbers or of their squares as the evaluator returns it: a number text, or its
// failure result after the evaluator has shown its message. A square goes into the text without
// the number's sign, since "-3x2" would read as the negative of 3 squared.
std::u16string EvaluateSum(Evaluator& evaluator, std::span<const std::u16string> numbers, Term term,
                           std::size_t chunkLength = kChunkLength);

// The seven result lines for the entries, each a label and its value; none for no entries. The
// count, sums and mean are the evaluator's; the variance and the deviations come from the
// entries' texts exactly, rounded once.
std::vector<std::u16string> ResultLines(Evaluator& evaluator,
                                        std::span<const std::u16string> entries);

// Whether the second group of lines (OrderSummary's) is kept too: it needs every value.
enum class Groups { Seven, Both };

// The same sums and lines for entries given one at a time, so a long input is never held whole
// for the seven lines: each sum is kept as a running total in the engine's own rounding, or
// reduced by the evaluator chunk by chunk as the entries come; both give EvaluateSum's text.
class RunningResults {
  public:
    explicit RunningResults(Evaluator& evaluator, std::size_t chunkLength = kChunkLength,
                            Groups groups = Groups::Seven);
    // `written`: the entry's WrittenFormValue when the caller has it already.
    void Add(std::u16string_view entry, std::optional<double> written = std::nullopt);
    // The sums so far, their last chunks reduced (once).
    std::u16string Sum(Term term);
    std::vector<std::u16string> Lines();
    // The second group; none unless kept.
    std::vector<std::u16string> MoreLines();

    struct RunningSum {
        std::u16string text;         // the chunk being built, from the total so far
        std::u16string total;        // the last reduced chunk's result
        bool pending = false;        // parts since the last reduction
        bool failed = false;         // a reduction gave no number: the sum stays so
        CompiledExpression program;  // each chunk's, its storage kept from one to the next
        std::vector<double> terms;   // the chunk's terms' values, while plain
        bool plain = true;           // every term so far in the plain written form
        bool totalFirst = false;     // the chunk starts with the running total
        // While every entry is in the plain written form and no step fails, the sum is kept
        // as the engine would reduce it, step by step in doubles (each square and each
        // addition rounded to the 15 digits it writes), without any text; the first entry
        // that is not, or a step that fails, hands the total so far to the texts above.
        bool running = false;
        bool started = false;  // the running total has its first term
        double runningTotal = 0;
        // Before that, while every term and every partial sum has at most 15 digits, each
        // rounding the engine makes is exact: the total is kept as an integer at a decimal
        // scale, exactTotal × 10^exactScale, and rounds nothing at all.
        bool exact = false;
        bool exactStarted = false;
        std::int64_t exactTotal = 0;
        int exactScale = 0;
    };

  private:
    Evaluator& evaluator_;
    std::size_t chunkLength_;
    std::size_t count_ = 0;
    RunningSum values_, squares_;
    ExactMoments moments_;
    bool exact_ = true;  // every entry read as a decimal
    Groups groups_;
    OrderSummary order_;
};

}  // namespace quorvane::statistics

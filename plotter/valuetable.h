#pragma once

// "数值表…": x and f(x) from a start to an end in steps, and the table as TAB-separated text for
// a spreadsheet or the statistics tool's extraction.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/function.h"
#include "engine/evaluator.h"
#include "engine/messagesink.h"
#include "plotter/plotstate.h"

namespace quorvane::plotter {

inline constexpr int kMaxTableRows = 32767;
inline constexpr std::u16string_view kTableStepZero = u"步长不能为零！";
inline constexpr std::u16string_view kTableOrder = u"起点不能大于终点！";
inline constexpr std::u16string_view kTableTooLong = u"数值表不能超过32767行！";
inline constexpr std::u16string_view kNoValue = kUndefinedValue;
inline constexpr std::u16string_view kTableNotNumber = u"起点、终点和步长必须是数！";

struct TableRange {
    double start = 0.0;
    double end = 0.0;
    double step = 1.0;
};

// The number of rows of the range; nothing after the message that says why it has none (a step
// of zero or below, an end before the start, more than kMaxTableRows rows).
std::optional<int> TableRowCount(const TableRange& range, MessageSink& messages);

struct TableRow {
    double x = 0.0;
    std::optional<double> y;  // nothing where f fails there
    std::u16string yText;     // the value, or kNoValue
};

// Every row of a range TableRowCount accepted; x is start + i * step (no drift from adding).
std::vector<TableRow> ValueTable(const TableRange& range, int rows,
                                 const analysis::RealFunction& f);

// One line per row, x TAB f(x), CR LF after each, with a header line "x TAB f(x)".
std::u16string TableText(const std::vector<TableRow>& rows);

// "a,b,c": each comma-separated item evaluated as an expression (the engine's syntax has no
// commas); nothing when an item does not evaluate.
std::optional<std::vector<double>> NumberItems(std::u16string_view text,
                                               const AngleQuestion& angleUnit);

// The default range of a visible x range: its ends, and about 20 steps rounded to 1, 2 or 5 times
// a power of ten.
TableRange DefaultTableRange(double left, double right);

}  // namespace quorvane::plotter

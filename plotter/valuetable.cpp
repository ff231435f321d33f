#include "plotter/valuetable.h"

#include <cmath>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"

namespace quorvane::plotter {

std::optional<int> TableRowCount(const TableRange& range, MessageSink& messages) {
    if (!std::isfinite(range.start) || !std::isfinite(range.end) || !std::isfinite(range.step)) {
        messages.ShowMessage(kTableNotNumber);
        return std::nullopt;
    }
    if (!(range.step > 0.0)) {
        messages.ShowMessage(kTableStepZero);
        return std::nullopt;
    }
    if (range.end < range.start) {
        messages.ShowMessage(kTableOrder);
        return std::nullopt;
    }
    // An end that the steps reach up to rounding is a row of its own.
    const double steps = std::floor((range.end - range.start) / range.step * (1.0 + 1e-12));
    if (!(steps < kMaxTableRows)) {
        messages.ShowMessage(kTableTooLong);
        return std::nullopt;
    }
    return static_cast<int>(steps) + 1;
}

std::vector<TableRow> ValueTable(const TableRange& range, int rows,
                                 const analysis::RealFunction& f) {
    std::vector<TableRow> table(static_cast<std::size_t>(std::max(0, rows)));
    for (std::size_t i = 0; i < table.size(); ++i) {
        TableRow& row = table[i];
        row.x = range.start + static_cast<double>(i) * range.step;
        row.y = f(row.x);
        row.yText = row.y ? FormatDouble(*row.y) : std::u16string(kNoValue);
    }
    return table;
}

std::u16string TableText(const std::vector<TableRow>& rows) {
    std::u16string text = u"x\tf(x)\r\n";
    for (const TableRow& row : rows) {
        text += FormatDouble(row.x);
        text += u'\t';
        if (row.y) text += row.yText;
        text += u"\r\n";
    }
    return text;
}

std::optional<std::vector<double>> NumberItems(std::u16string_view text,
                                               const AngleQuestion& angleUnit) {
    std::vector<double> values;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(u',', from);
        const std::optional<double> value = analysis::EvaluateNumber(
            text.substr(from, comma == std::u16string_view::npos ? comma : comma - from),
            angleUnit);
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::u16string_view::npos) return values;
        from = comma + 1;
    }
}

TableRange DefaultTableRange(double left, double right) {
    TableRange range{left, right, 1.0};
    const double rough = (right - left) / 20.0;
    if (!(rough > 0.0) || !std::isfinite(rough)) return range;
    // A power of ten as exact as a double holds it (1/100, not pow(10, -2), which some runtimes
    // miss by an ulp), and the ratio to it read to 12 digits, so that 0.3/20 is 1.5 steps of 0.01
    // everywhere rather than just under or just over.
    const int exponent = static_cast<int>(std::floor(std::log10(rough)));
    const double power = exponent < 0 ? 1.0 / std::pow(10.0, -exponent) : std::pow(10.0, exponent);
    const double scaled = std::round(rough / power * 1e12) / 1e12;
    range.step = (scaled < 1.5 ? 1.0 : scaled < 3.5 ? 2.0 : scaled < 7.5 ? 5.0 : 10.0) * power;
    // Ends on whole steps, inside the visible range.
    range.start = std::ceil(left / range.step) * range.step;
    range.end = std::floor(right / range.step) * range.step;
    if (range.end < range.start) range.end = range.start;
    return range;
}

}  // namespace quorvane::plotter

#pragma once

// Two-variable statistics: (x, y) pairs taken from text, the seven regression models of a
// scientific calculator's STAT mode and predictions from a fitted model. The linear and the
// quadratic fits are least squares solved exactly from the pairs' decimal texts and rounded
// once; the other models fit a line to transformed variables (ln x, ln y, 1/x), as the
// calculators do.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/exactdecimal.h"

namespace quorvane::statistics {

enum class Model { Linear, Quadratic, Logarithmic, Exponential, AbExponential, Power, Inverse };

struct ModelInfo {
    Model model;
    std::string_view key;      // the command line's --fit name
    std::u16string_view name;  // the window's
    std::u16string_view formula;
};

inline constexpr ModelInfo kModels[] = {
    {Model::Linear, "linear", u"线性", u"y=a+bx"},
    {Model::Quadratic, "quadratic", u"二次", u"y=a+bx+cx²"},
    {Model::Logarithmic, "log", u"对数", u"y=a+b·lnx"},
    {Model::Exponential, "exp", u"指数", u"y=a·e^(bx)"},
    {Model::AbExponential, "abexp", u"ab指数", u"y=a·b^x"},
    {Model::Power, "power", u"幂", u"y=a·x^b"},
    {Model::Inverse, "inverse", u"反比例", u"y=a+b/x"},
};
const ModelInfo* FindModel(std::string_view key);
const ModelInfo& InfoOf(Model model);

// One pair, exact and as a double, with the number texts it was read from.
struct Pair {
    DecimalText x, y;
    double xValue = 0, yValue = 0;
    std::u16string xText, yText;
};

// A pair from two number texts; nothing unless both are numbers.
std::optional<Pair> MakePair(std::u16string_view x, std::u16string_view y);

// The pairs of text with one pair a line, x and y separated by TAB, blanks or a comma. Lines
// that are empty are passed over; the others that are no pair are counted in `skipped`.
std::vector<Pair> ReadPairLines(std::u16string_view text, std::size_t* skipped = nullptr);
// The pairs of a two-column range copied from a spreadsheet (TAB between cells, LF or CR LF
// after rows; the cells read as "智能提取" reads them): a row is taken when its first two cells
// are numbers; the rows with anything else in them (headings, half-filled rows) are counted.
std::vector<Pair> ExtractPairs(std::u16string_view text, std::size_t* skipped = nullptr);

// What the window and the command line say when rows were left out ("有 2 行不是数对，未提取").
std::u16string SkippedRowsNote(std::size_t skipped);

struct Fit {
    Model model = Model::Linear;
    std::optional<double> a, b, c;  // c only for the quadratic
    std::optional<double> r;        // the correlation, or R² for the quadratic
    std::size_t n = 0;
    std::optional<double> meanX, meanY, sumX, sumY, sumXY, sumX2, sumY2;

    // The exact solution of the linear and quadratic fits, for exact predictions: the
    // coefficients are numerators over one denominator.
    Scaled exactA, exactB, exactC, exactDenominator;
};

struct FitResult {
    std::optional<Fit> fit;
    std::u16string message;  // why there is none
};

FitResult FitModel(Model model, std::span<const Pair> pairs);

// ŷ at x; nothing where the model has no value (ln of x ≤ 0, 1/0).
std::optional<double> PredictY(const Fit& fit, std::u16string_view x);
// x̂ for y: one value, both roots of the quadratic (smaller first), or none with the reason.
struct Inverted {
    std::vector<double> values;
    std::u16string message;
};
Inverted PredictX(const Fit& fit, std::u16string_view y);

// The fitted curve as an expression of A in the calculator's syntax, each coefficient to 15
// digits in parentheses ("(1.5)+(-2)*A"); empty when a coefficient is missing.
std::u16string FittedExpression(const Fit& fit);

// The results as (name, value) rows: a, b, (c,) r or R², n, x̄, ȳ, Σx, Σy, Σxy, Σx², Σy².
struct ResultRow {
    std::u16string name;
    std::u16string value;
};
std::vector<ResultRow> FitRows(const Fit& fit);
// How many rows come before the sums: a, b, (c,) r or R², n, which a script reads.
std::size_t CoefficientRowCount(const Fit& fit);

}  // namespace quorvane::statistics

#include "statistics/regression.h"

#include <algorithm>
#include <cmath>

#include "engine/numbertext.h"
#include "engine/resulttexts.h"
#include "statistics/statisticsrules.h"

namespace quorvane::statistics {

namespace {

constexpr std::u16string_view kTooFew = u"至少需要两组数据";
constexpr std::u16string_view kTooFewForQuadratic = u"二次回归至少需要三组数据";
constexpr std::u16string_view kSameX = u"x 不能全部相同";
constexpr std::u16string_view kThreeXs = u"二次回归需要至少三个不同的 x";
constexpr std::u16string_view kPositiveX = u"x 必须全部为正数";
constexpr std::u16string_view kPositiveY = u"y 必须全部为正数";
constexpr std::u16string_view kNonZeroX = u"x 不能为 0";
constexpr std::u16string_view kNoInverse = u"无法由 y 求 x";

bool IsPairSeparator(char16_t c) {
    return c == u'\t' || c == u' ' || c == u',' || c == u'\u3000';
}

Scaled Integer(std::size_t value) {
    return Scaled::FromInteger(static_cast<std::int64_t>(value));
}

// The sums of the pairs, exact.
struct Sums {
    std::size_t n = 0;
    Scaled x, y, xx, xy, yy, xxx, xxxx, xxy;
};

Sums SumsOf(std::span<const Pair> pairs, bool quadratic) {
    Sums sums;
    sums.n = pairs.size();
    for (const Pair& pair : pairs) {
        const Scaled x = Scaled::FromDecimal(pair.x), y = Scaled::FromDecimal(pair.y);
        sums.x += x;
        sums.y += y;
        sums.xx.AddProduct(x, x);
        sums.xy.AddProduct(x, y);
        sums.yy.AddProduct(y, y);
        if (quadratic) {
            const Scaled square = x * x;
            sums.xxx.AddProduct(square, x);
            sums.xxxx.AddProduct(square, square);
            sums.xxy.AddProduct(square, y);
        }
    }
    return sums;
}

void Describe(Fit& fit, const Sums& sums) {
    fit.n = sums.n;
    const Scaled n = Integer(sums.n);
    fit.meanX = RoundedQuotient(sums.x, n);
    fit.meanY = RoundedQuotient(sums.y, n);
    fit.sumX = Rounded(sums.x);
    fit.sumY = Rounded(sums.y);
    fit.sumXY = Rounded(sums.xy);
    fit.sumX2 = Rounded(sums.xx);
    fit.sumY2 = Rounded(sums.yy);
}

std::optional<double> SignedRoot(const Scaled& signedNumerator, const Scaled& denominator) {
    // sign(N) · sqrt(N² / D)
    const std::optional<double> root =
        RoundedSquareRoot(signedNumerator * signedNumerator, denominator);
    if (!root) return std::nullopt;
    return signedNumerator.Sign() < 0 ? -*root : *root;
}

FitResult Linear(std::span<const Pair> pairs) {
    const Sums s = SumsOf(pairs, false);
    const Scaled n = Integer(s.n);
    const Scaled dxx = n * s.xx - s.x * s.x;
    if (dxx.Sign() == 0) return {std::nullopt, std::u16string(kSameX)};
    const Scaled dxy = n * s.xy - s.x * s.y;
    const Scaled dyy = n * s.yy - s.y * s.y;
    Fit fit;
    fit.model = Model::Linear;
    // b = Dxy / Dxx, a = (Σy·Dxx − Σx·Dxy) / (n·Dxx)
    fit.exactDenominator = n * dxx;
    fit.exactB = n * dxy;
    fit.exactA = s.y * dxx - s.x * dxy;
    fit.a = RoundedQuotient(fit.exactA, fit.exactDenominator);
    fit.b = RoundedQuotient(dxy, dxx);
    if (dyy.Sign() != 0) fit.r = SignedRoot(dxy, dxx * dyy);
    Describe(fit, s);
    return {fit, {}};
}

Scaled Determinant(const Scaled m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

FitResult Quadratic(std::span<const Pair> pairs) {
    if (pairs.size() < 3) return {std::nullopt, std::u16string(kTooFewForQuadratic)};
    const Sums s = SumsOf(pairs, true);
    const Scaled n = Integer(s.n);
    const Scaled normal[3][3] = {{n, s.x, s.xx}, {s.x, s.xx, s.xxx}, {s.xx, s.xxx, s.xxxx}};
    const Scaled right[3] = {s.y, s.xy, s.xxy};
    const Scaled d = Determinant(normal);
    if (d.Sign() == 0) {
        const bool sameX = (n * s.xx - s.x * s.x).Sign() == 0;
        return {std::nullopt, std::u16string(sameX ? kSameX : kThreeXs)};
    }
    // Cramer's rule: each coefficient's numerator is the determinant with its column replaced.
    Scaled numerators[3];
    for (int column = 0; column < 3; ++column) {
        Scaled replaced[3][3];
        for (int row = 0; row < 3; ++row) {
            for (int k = 0; k < 3; ++k)
                replaced[row][k] = k == column ? right[row] : normal[row][k];
        }
        numerators[column] = Determinant(replaced);
    }
    Fit fit;
    fit.model = Model::Quadratic;
    fit.exactA = numerators[0];
    fit.exactB = numerators[1];
    fit.exactC = numerators[2];
    fit.exactDenominator = d;
    fit.a = RoundedQuotient(numerators[0], d);
    fit.b = RoundedQuotient(numerators[1], d);
    fit.c = RoundedQuotient(numerators[2], d);
    // R² = 1 − SSres/SStot, with SSres = (D·Σy² − Na·Σy − Nb·Σxy − Nc·Σx²y) / D and
    // SStot = (n·Σy² − (Σy)²) / n.
    const Scaled total = n * s.yy - s.y * s.y;
    if (total.Sign() != 0) {
        const Scaled residual =
            d * s.yy - numerators[0] * s.y - numerators[1] * s.xy - numerators[2] * s.xxy;
        fit.r = RoundedQuotient(d * total - n * residual, d * total);
    }
    Describe(fit, s);
    return {fit, {}};
}

// A line through the transformed points, in long double around the means.
FitResult Transformed(Model model, std::span<const Pair> pairs) {
    const bool logX = model == Model::Logarithmic || model == Model::Power;
    const bool logY =
        model == Model::Exponential || model == Model::AbExponential || model == Model::Power;
    std::vector<long double> xs, ys;
    for (const Pair& pair : pairs) {
        if (logX && !(pair.xValue > 0)) return {std::nullopt, std::u16string(kPositiveX)};
        if (model == Model::Inverse && pair.xValue == 0)
            return {std::nullopt, std::u16string(kNonZeroX)};
    }
    for (const Pair& pair : pairs) {
        if (logY && !(pair.yValue > 0)) return {std::nullopt, std::u16string(kPositiveY)};
    }
    for (const Pair& pair : pairs) {
        const long double x = pair.xValue, y = pair.yValue;
        xs.push_back(logX ? std::log(x) : (model == Model::Inverse ? 1 / x : x));
        ys.push_back(logY ? std::log(y) : y);
    }
    const auto count = static_cast<long double>(xs.size());
    long double meanX = 0, meanY = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        meanX += xs[i];
        meanY += ys[i];
    }
    meanX /= count;
    meanY /= count;
    long double sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const long double dx = xs[i] - meanX, dy = ys[i] - meanY;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    if (sxx == 0) return {std::nullopt, std::u16string(kSameX)};
    const long double slope = sxy / sxx;
    const long double intercept = meanY - slope * meanX;
    Fit fit;
    fit.model = model;
    fit.a = static_cast<double>(logY ? std::exp(intercept) : intercept);
    fit.b = static_cast<double>(model == Model::AbExponential ? std::exp(slope) : slope);
    if (syy != 0) fit.r = static_cast<double>(sxy / std::sqrt(sxx * syy));
    for (std::optional<double>* value : {&fit.a, &fit.b, &fit.r}) {
        if (*value && !std::isfinite(**value)) value->reset();
    }
    Describe(fit, SumsOf(pairs, false));
    return {fit, {}};
}

std::u16string Written(std::optional<double> value) {
    return value ? FormatDouble(*value) : std::u16string(kErrorMark);
}

std::u16string Count(std::size_t n) {
    std::u16string text;
    for (char c : std::to_string(n))
        text += static_cast<char16_t>(c);
    return text;
}

}  // namespace

const ModelInfo* FindModel(std::string_view key) {
    for (const ModelInfo& info : kModels) {
        if (info.key == key) return &info;
    }
    return nullptr;
}

const ModelInfo& InfoOf(Model model) {
    for (const ModelInfo& info : kModels) {
        if (info.model == model) return info;
    }
    return kModels[0];
}

std::optional<Pair> MakePair(std::u16string_view x, std::u16string_view y) {
    const std::optional<double> xValue = TryParseNumber(x), yValue = TryParseNumber(y);
    if (!xValue || !yValue) return std::nullopt;
    Pair pair;
    pair.xValue = *xValue;
    pair.yValue = *yValue;
    // Past what the exact reading takes, a value counts as the engine writes it.
    std::optional<DecimalText> exactX = ReadDecimal(x), exactY = ReadDecimal(y);
    if (!exactX) exactX = ReadDecimal(FormatDouble(*xValue));
    if (!exactY) exactY = ReadDecimal(FormatDouble(*yValue));
    if (!exactX || !exactY) return std::nullopt;
    pair.x = std::move(*exactX);
    pair.y = std::move(*exactY);
    pair.xText = x;
    pair.yText = y;
    return pair;
}

namespace {

// The pairs the lines of `text` (LF or CR LF after each) hold, each line read by `read`: the pair
// it holds, or none for a line that is no pair; `read` marks a line that does not count at all.
// How many counted lines gave no pair goes to `skipped`.
template <typename Read>
std::vector<Pair> PairsOfLines(std::u16string_view text, std::size_t* skipped, Read read) {
    std::vector<Pair> pairs;
    std::size_t left = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n') continue;
        std::u16string_view line = text.substr(start, i - start);
        start = i + 1;
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        bool uncounted = false;
        std::optional<Pair> pair = read(line, uncounted);
        if (pair) {
            pairs.push_back(std::move(*pair));
        } else if (!uncounted) {
            ++left;
        }
    }
    if (skipped != nullptr) *skipped = left;
    return pairs;
}

}  // namespace

std::vector<Pair> ReadPairLines(std::u16string_view text, std::size_t* skipped) {
    return PairsOfLines(text, skipped, [](std::u16string_view line, bool& uncounted) {
        std::vector<std::u16string_view> fields;
        std::size_t fieldStart = 0;
        for (std::size_t k = 0; k <= line.size(); ++k) {
            if (k < line.size() && !IsPairSeparator(line[k])) continue;
            if (k > fieldStart) fields.push_back(line.substr(fieldStart, k - fieldStart));
            fieldStart = k + 1;
        }
        uncounted = fields.empty();
        return fields.size() == 2 ? MakePair(fields[0], fields[1]) : std::nullopt;
    });
}

std::vector<Pair> ExtractPairs(std::u16string_view text, std::size_t* skipped) {
    return PairsOfLines(text, skipped, [](std::u16string_view row, bool& uncounted) {
        std::vector<std::u16string_view> cells;
        std::size_t cellStart = 0;
        for (std::size_t k = 0; k <= row.size(); ++k) {
            if (k < row.size() && row[k] != u'\t') continue;
            cells.push_back(row.substr(cellStart, k - cellStart));
            cellStart = k + 1;
        }
        uncounted = std::all_of(cells.begin(), cells.end(), IsBlankCell);
        std::optional<Pair> pair;
        if (!uncounted && cells.size() >= 2) {
            const std::optional<std::u16string> x = CellNumber(cells[0]), y = CellNumber(cells[1]);
            if (x && y) pair = MakePair(*x, *y);
        }
        return pair;
    });
}

std::u16string SkippedRowsNote(std::size_t skipped) {
    return u"有 " + Count(skipped) + u" 行不是数对，未提取";
}

FitResult FitModel(Model model, std::span<const Pair> pairs) {
    if (pairs.size() < 2) return {std::nullopt, std::u16string(kTooFew)};
    switch (model) {
        case Model::Linear:
            return Linear(pairs);
        case Model::Quadratic:
            return Quadratic(pairs);
        default:
            return Transformed(model, pairs);
    }
}

std::optional<double> PredictY(const Fit& fit, std::u16string_view xText) {
    const std::optional<double> xValue = TryParseNumber(xText);
    if (!xValue) return std::nullopt;
    if (fit.model == Model::Linear || fit.model == Model::Quadratic) {
        std::optional<DecimalText> decimal = ReadDecimal(xText);
        if (!decimal) decimal = ReadDecimal(FormatDouble(*xValue));
        if (!decimal) return std::nullopt;
        const Scaled x = Scaled::FromDecimal(*decimal);
        Scaled numerator = fit.exactA + fit.exactB * x;
        if (fit.model == Model::Quadratic) numerator += fit.exactC * x * x;
        return RoundedQuotient(numerator, fit.exactDenominator);
    }
    if (!fit.a || !fit.b) return std::nullopt;
    const long double x = *xValue, a = *fit.a, b = *fit.b;
    long double y = 0;
    switch (fit.model) {
        case Model::Logarithmic:
            if (!(x > 0)) return std::nullopt;
            y = a + b * std::log(x);
            break;
        case Model::Exponential:
            y = a * std::exp(b * x);
            break;
        case Model::AbExponential:
            y = a * std::pow(b, x);
            break;
        case Model::Power:
            if (!(x > 0)) return std::nullopt;
            y = a * std::pow(x, b);
            break;
        case Model::Inverse:
            if (x == 0) return std::nullopt;
            y = a + b / x;
            break;
        default:
            return std::nullopt;
    }
    const auto rounded = static_cast<double>(y);
    if (!std::isfinite(rounded)) return std::nullopt;
    return rounded;
}

namespace {

// The real roots of c·x² + b·x + constant = 0, the smaller first, in the form that keeps their
// digits; none where there is no real root.
std::vector<double> QuadraticRoots(long double constant, long double b, long double c) {
    if (c == 0) {
        if (b == 0) return {};
        return {static_cast<double>(-constant / b)};
    }
    const long double discriminant = b * b - 4 * c * constant;
    if (discriminant < 0) return {};
    const long double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
    if (q == 0) return {0.0};
    long double first = q / c, second = constant / q;
    if (first > second) std::swap(first, second);
    if (discriminant == 0) return {static_cast<double>(first)};
    return {static_cast<double>(first), static_cast<double>(second)};
}

}  // namespace

Inverted PredictX(const Fit& fit, std::u16string_view yText) {
    Inverted inverted;
    const std::optional<double> yValue = TryParseNumber(yText);
    auto none = [&] {
        inverted.values.clear();
        inverted.message = kNoInverse;
        return inverted;
    };
    if (!yValue) return none();
    if (fit.model == Model::Linear) {
        // x̂ = (y·D − A) / B, exactly.
        std::optional<DecimalText> decimal = ReadDecimal(yText);
        if (!decimal) decimal = ReadDecimal(FormatDouble(*yValue));
        if (!decimal || fit.exactB.Sign() == 0) return none();
        const std::optional<double> x = RoundedQuotient(
            Scaled::FromDecimal(*decimal) * fit.exactDenominator - fit.exactA, fit.exactB);
        if (!x) return none();
        inverted.values.push_back(*x);
        return inverted;
    }
    if (!fit.a || !fit.b) return none();
    const long double y = *yValue, a = *fit.a, b = *fit.b;
    long double x = 0;
    switch (fit.model) {
        case Model::Quadratic:
            if (!fit.c) return none();
            inverted.values = QuadraticRoots(a - y, b, *fit.c);
            if (inverted.values.empty()) return none();
            return inverted;
        case Model::Logarithmic:
            if (b == 0) return none();
            x = std::exp((y - a) / b);
            break;
        case Model::Exponential:
            if (b == 0 || !(y / a > 0)) return none();
            x = std::log(y / a) / b;
            break;
        case Model::AbExponential:
            if (!(b > 0) || b == 1 || !(y / a > 0)) return none();
            x = std::log(y / a) / std::log(b);
            break;
        case Model::Power:
            if (b == 0 || !(y / a > 0)) return none();
            x = std::pow(y / a, 1 / b);
            break;
        case Model::Inverse:
            if (y == a) return none();
            x = b / (y - a);
            break;
        default:
            return none();
    }
    const auto rounded = static_cast<double>(x);
    if (!std::isfinite(rounded)) return none();
    inverted.values.push_back(rounded);
    return inverted;
}

std::u16string FittedExpression(const Fit& fit) {
    const auto term = [](const std::optional<double>& value) {
        return u"(" + FormatDouble(*value) + u")";
    };
    if (!fit.a || !fit.b || (fit.model == Model::Quadratic && !fit.c)) return {};
    const std::u16string a = term(fit.a), b = term(fit.b);
    switch (fit.model) {
        case Model::Linear:
            return a + u"+" + b + u"*A";
        case Model::Quadratic:
            return a + u"+" + b + u"*A+" + term(fit.c) + u"*A^2";
        case Model::Logarithmic:
            return a + u"+" + b + u"*ln(A)";
        case Model::Exponential:
            return a + u"*ex(" + b + u"*A)";
        case Model::AbExponential:
            return a + u"*" + b + u"^A";
        case Model::Power:
            return a + u"*A^" + b;
        case Model::Inverse:
            return a + u"+" + b + u"/A";
    }
    return {};
}

std::vector<ResultRow> FitRows(const Fit& fit) {
    std::vector<ResultRow> rows{{u"a", Written(fit.a)}, {u"b", Written(fit.b)}};
    if (fit.model == Model::Quadratic) {
        rows.push_back({u"c", Written(fit.c)});
        rows.push_back({u"R²", Written(fit.r)});
    } else {
        rows.push_back({u"r", Written(fit.r)});
    }
    rows.push_back({u"n", Count(fit.n)});
    rows.push_back({u"x̄", Written(fit.meanX)});
    rows.push_back({u"ȳ", Written(fit.meanY)});
    rows.push_back({u"Σx", Written(fit.sumX)});
    rows.push_back({u"Σy", Written(fit.sumY)});
    rows.push_back({u"Σxy", Written(fit.sumXY)});
    rows.push_back({u"Σx²", Written(fit.sumX2)});
    rows.push_back({u"Σy²", Written(fit.sumY2)});
    return rows;
}

std::size_t CoefficientRowCount(const Fit& fit) {
    return fit.model == Model::Quadratic ? 5 : 4;
}

}  // namespace quorvane::statistics

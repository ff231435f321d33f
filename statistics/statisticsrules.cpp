#include "statistics/statisticsrules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/compiled.h"
#include "engine/numbertext.h"

namespace quorvane::statistics {

namespace {

// IsNumberText's answer and number without its rewriting, which costs more than the test on a
// long paste.
std::optional<double> NumberOf(std::u16string_view text) {
    if (text.empty() || text.back() == u',') return std::nullopt;
    return TryParseNumber(text);
}

bool IsNumber(std::u16string_view text) {
    return NumberOf(text).has_value();
}

void TakeIfNumber(std::u16string_view field, std::vector<std::u16string>& numbers) {
    if (IsNumber(field)) numbers.emplace_back(field);
}

bool IsCurrency(char16_t c) {
    return c == u'¥' || c == u'￥' || c == u'$';
}

// The plain number of a cell in a spreadsheet's number format: an optional sign, an optional
// currency sign, digits grouped by "," in threes after the first group (1 to 3 digits) and an
// optional decimal part. Nothing for a cell without a currency sign or grouping, or a malformed
// one.
std::optional<std::u16string> SpreadsheetNumber(std::u16string_view cell) {
    std::u16string plain;
    if (!cell.empty() && (cell.front() == u'-' || cell.front() == u'+')) {
        plain += cell.front();
        cell.remove_prefix(1);
    }
    const bool currency = !cell.empty() && IsCurrency(cell.front());
    if (currency) cell.remove_prefix(1);
    const std::size_t point = std::min(cell.find(u'.'), cell.size());
    std::u16string_view whole = cell.substr(0, point);
    if (whole.find(u',') == std::u16string_view::npos) {
        if (!currency) return std::nullopt;
        plain += cell;
        return IsNumber(plain) ? std::optional(plain) : std::nullopt;
    }
    // The first group has one to three digits, every later one three.
    std::size_t groupStart = 0;
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != u',') {
            if (!IsAsciiDigit(whole[i])) return std::nullopt;
            plain += whole[i];
            continue;
        }
        const std::size_t length = i - groupStart;
        if (groupStart == 0 ? (length < 1 || length > 3) : length != 3) return std::nullopt;
        groupStart = i + 1;
    }
    std::u16string_view fraction = cell.substr(point);
    if (!fraction.empty()) {
        if (fraction.size() == 1 || !std::all_of(fraction.begin() + 1, fraction.end(),
                                                 [](char16_t c) { return IsAsciiDigit(c); }))
            return std::nullopt;
        plain += fraction;
    }
    return plain;
}

bool Blank(std::u16string_view field) {
    return std::all_of(field.begin(), field.end(),
                       [](char16_t c) { return c == u' ' || c == u'\u3000'; });
}

std::u16string Labelled(std::u16string_view label, std::u16string_view value) {
    std::u16string line(label);
    line += value;
    return line;
}

std::u16string Written(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return std::u16string(kNoResult);
    return FormatDouble(*value);
}

std::u16string Returned(const std::u16string& result) {
    return IsNumber(result) ? result : std::u16string(kNoResult);
}

}  // namespace

std::vector<std::u16string> ExtractRuns(std::u16string_view text) {
    std::vector<std::u16string> numbers;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && (IsAsciiDigit(text[i]) || text[i] == u'.')) continue;
        if (i > start) TakeIfNumber(text.substr(start, i - start), numbers);
        start = i + 1;
    }
    return numbers;
}

CellKind ClassifyCell(std::u16string_view field, std::optional<double>& written,
                      std::u16string& plain) {
    // Most cells are in the written form: its one pass tells the number too.
    written = WrittenFormValue(field);
    if (written || IsNumber(field)) return CellKind::Number;
    if (std::optional<std::u16string> converted = SpreadsheetNumber(field)) {
        plain = std::move(*converted);
        return CellKind::Converted;
    }
    return Blank(field) ? CellKind::Blank : CellKind::Other;
}

std::vector<std::u16string> ExtractCells(std::u16string_view text, std::size_t* skipped) {
    std::vector<std::u16string> numbers;
    const std::size_t left =
        VisitCells(text, [&numbers](std::u16string_view cell, std::optional<double>) {
            numbers.emplace_back(cell);
        });
    if (skipped != nullptr) *skipped = left;
    return numbers;
}

std::optional<std::u16string> CellNumber(std::u16string_view cell) {
    if (IsNumber(cell)) return std::u16string(cell);
    return SpreadsheetNumber(cell);
}

bool IsBlankCell(std::u16string_view cell) {
    return Blank(cell);
}

std::u16string SkippedCellsNote(std::size_t skipped) {
    std::u16string note = u"有 ";
    for (char c : std::to_string(skipped))
        note += static_cast<char16_t>(c);
    note += u" 个单元格不是数字，未提取";
    return note;
}

std::u16string NumberText(std::u16string_view entry) {
    std::u16string text(entry);
    // Most entries are written so already; only the others need the conversion there and back.
    if (!IsWrittenForm(text)) IsNumberText(text);
    return text;
}

namespace {

using RunningSum = RunningResults::RunningSum;

// A term's value (WrittenFormValue's) while every term of the chunk is in the plain written form:
// the program is then built from the values without reading the text.
void TakeTerm(RunningSum& sum, std::optional<double> value) {
    if (!sum.plain) return;
    sum.plain = value.has_value();
    if (sum.plain) sum.terms.push_back(*value);
}

// A chunk is compiled and run once: that is cheaper than rewriting it, with the text engine's
// result and messages. The next chunk starts from its result.
void Reduce(Evaluator& evaluator, RunningSum& sum, Term term) {
    const bool compiled =
        sum.plain ? sum.program.AssignSum(sum.text, sum.terms, term == Term::Square, sum.totalFirst)
                  : sum.program.Assign(sum.text);
    sum.total =
        compiled ? sum.program.ValueText(0.0, evaluator) : evaluator.EvaluateExpression(sum.text);
    sum.pending = false;
    sum.failed = !IsNumber(sum.total);
    sum.text = sum.total;
    sum.terms.clear();
    sum.plain = true;
    sum.totalFirst = !sum.total.empty();
    if (sum.totalFirst) TakeTerm(sum, WrittenFormValue(sum.total));
}

// One more step of the running total as the engine takes it: the square rounded, then the sum
// rounded; false, with the total as it was, when the term is not written plainly or a step
// gives no finite number.
bool RunOn(RunningSum& sum, std::optional<double> value, Term term) {
    if (!value) return false;
    const double part = term == Term::Square ? ReadBack(*value * *value) : *value;
    const double next = sum.started ? ReadBack(sum.runningTotal + part) : part;
    if (!std::isfinite(part) || !std::isfinite(next)) return false;
    sum.runningTotal = next;
    sum.started = true;
    return true;
}

// The running total handed to the texts, as the result of a reduced chunk would be.
void StopRunning(RunningSum& sum) {
    sum.running = false;
    if (!sum.started) return;
    sum.total = FormatDouble(sum.runningTotal);
    sum.text = sum.total;
    sum.terms.assign(1, sum.runningTotal);
    sum.plain = true;
    sum.totalFirst = true;
    sum.pending = false;
}

constexpr std::int64_t kFifteenDigits = 1000000000000000;  // 10^15
// The finest scale whose power of ten is an exact double.
constexpr int kFinestScale = -22;

std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// One more term of the integer total, while the term and the sum keep within 15 digits; false,
// with the value of the total unchanged, when they would not.
bool ExactStep(RunningSum& sum, const ShortDecimal& number, Term term) {
    std::int64_t part = 0;
    int scale = number.exponent;
    if (term == Term::Square) {
        // 31622776² < 10^15 ≤ 31622777²
        if (number.digits > 31622776) return false;
        part = static_cast<std::int64_t>(number.digits * number.digits);
        scale *= 2;
    } else {
        if (number.digits >= static_cast<std::uint64_t>(kFifteenDigits)) return false;
        part = static_cast<std::int64_t>(number.digits);
        if (number.negative) part = -part;
    }
    if (scale < kFinestScale) return false;
    if (!sum.exactStarted) {
        sum.exactTotal = part;
        sum.exactScale = scale;
        sum.exactStarted = true;
        return true;
    }
    if (scale < sum.exactScale) {
        const auto power = static_cast<std::int64_t>(kShortPowers[sum.exactScale - scale]);
        if (Magnitude(sum.exactTotal) >= kFifteenDigits / power) return false;
        sum.exactTotal *= power;
        sum.exactScale = scale;
    } else if (scale > sum.exactScale) {
        const auto power = static_cast<std::int64_t>(kShortPowers[scale - sum.exactScale]);
        if (Magnitude(part) >= kFifteenDigits / power) return false;
        part *= power;
    }
    const std::int64_t next = sum.exactTotal + part;
    if (Magnitude(next) >= kFifteenDigits) return false;
    // The engine adds the two doubles nearest the decimals, each within half a unit in the last
    // place (2^-53 relative) of its own, and rounds the sum to 15 digits: that gives the exact
    // sum back only while those errors, (|total| + |part| + |sum|)·2^-53, stay below half a unit
    // of the sum's 15th digit. Where the two cancel, they need not: such a step is the double's.
    if (next != 0) {
        const std::int64_t size = Magnitude(next);
        std::int64_t lead = 1;
        while (lead <= size / 10)
            lead *= 10;
        // 2^52·10^(d-15) = 4.5·10^d for a d-digit sum, whose first digit's place is `lead`.
        if (Magnitude(sum.exactTotal) + Magnitude(part) + size >= 40 * lead) return false;
    }
    sum.exactTotal = next;
    return true;
}

// The integer total as the double the engine holds for it: the nearest to the decimal, which
// one correctly rounded division of two exact doubles gives.
double ExactValue(const RunningSum& sum) {
    return static_cast<double>(sum.exactTotal) /
           static_cast<double>(kShortPowers[-sum.exactScale > kShortDigits ? 0 : -sum.exactScale]) /
           (-sum.exactScale > kShortDigits
                ? static_cast<double>(kShortPowers[-sum.exactScale - kShortDigits])
                : 1.0);
}

void StopExact(RunningSum& sum) {
    sum.exact = false;
    if (!sum.exactStarted) return;
    sum.runningTotal = ExactValue(sum);
    sum.started = true;
}

// A chunk takes parts while it stays within the chunk length (its first part always), then is
// reduced and the next chunk starts from its result. `value` is the number's WrittenFormValue,
// `shortForm` its short decimal reading when it has one.
void AddTo(Evaluator& evaluator, std::size_t chunkLength, RunningSum& sum,
           std::u16string_view number, std::optional<double> value, Term term,
           const std::optional<ShortDecimal>& shortForm = std::nullopt) {
    if (sum.failed) return;
    // A square goes in without the number's sign: "-3x2" would read as the negative of 3 squared.
    if (term == Term::Square && number.starts_with(u'-')) {
        number.remove_prefix(1);
        // A written number stays written without its sign.
        value = value ? std::optional(std::fabs(*value)) : WrittenFormValue(number);
    }
    if (sum.exact) {
        if (shortForm && ExactStep(sum, *shortForm, term)) return;
        StopExact(sum);
    }
    if (sum.running) {
        if (RunOn(sum, value, term)) return;
        StopRunning(sum);
    }
    const std::u16string_view mark = term == Term::Square ? u"x2" : u"";
    const std::size_t grown =
        sum.text.size() + (sum.text.empty() ? 0 : 1) + number.size() + mark.size();
    if (sum.pending && grown > chunkLength) {
        Reduce(evaluator, sum, term);
        if (sum.failed) return;
    }
    if (!sum.text.empty()) sum.text += u'+';
    sum.text += number;
    sum.text += mark;
    TakeTerm(sum, value);
    sum.pending = true;
}

}  // namespace

std::u16string EvaluateSum(Evaluator& evaluator, std::span<const std::u16string> numbers, Term term,
                           std::size_t chunkLength) {
    RunningSum sum;
    for (const std::u16string& number : numbers)
        AddTo(evaluator, chunkLength, sum, number, WrittenFormValue(number), term);
    if (sum.pending) Reduce(evaluator, sum, term);
    return sum.total;
}

RunningResults::RunningResults(Evaluator& evaluator, std::size_t chunkLength, Groups groups)
    : evaluator_(evaluator), chunkLength_(chunkLength), groups_(groups) {
    values_.running = squares_.running = true;
    values_.exact = squares_.exact = true;
}

void RunningResults::Add(std::u16string_view entry, std::optional<double> written) {
    ++count_;
    // The entry as it stands carries every digit it was given; the sums' texts, 15 of them.
    // Most entries are written so already, and are taken without a copy.
    std::u16string rewritten;
    std::u16string_view number = entry;
    std::optional<double> value = written ? written : WrittenFormValue(entry);
    if (!value) {
        rewritten = NumberText(entry);
        number = rewritten;
        value = WrittenFormValue(number);
    }
    // The sums take the number as the engine writes it; the exact moments, every digit given.
    const std::optional<ShortDecimal> shortNumber = ReadShortDecimal(number);
    bool taken = false;
#if defined(__SIZEOF_INT128__)
    if (rewritten.empty() && shortNumber) taken = moments_.AddShort(*shortNumber);
#endif
    if (!taken && !moments_.Add(entry) && !moments_.Add(number)) exact_ = false;
    if (groups_ == Groups::Both && !order_.Add(entry)) order_.Add(number);
    AddTo(evaluator_, chunkLength_, values_, number, value, Term::Value, shortNumber);
    AddTo(evaluator_, chunkLength_, squares_, number, value, Term::Square, shortNumber);
}

std::u16string RunningResults::Sum(Term term) {
    RunningSum& sum = term == Term::Value ? values_ : squares_;
    if (sum.exact) return sum.exactStarted ? FormatDouble(ExactValue(sum)) : std::u16string();
    if (sum.running) return sum.started ? FormatDouble(sum.runningTotal) : std::u16string();
    if (sum.pending) Reduce(evaluator_, sum, term);
    return sum.total;
}

std::vector<std::u16string> RunningResults::Lines() {
    if (count_ == 0) return {};
    const std::u16string sum = Sum(Term::Value);
    const std::u16string squares = Sum(Term::Square);
    const double n = static_cast<double>(count_);

    std::optional<double> mean;
    if (const std::optional<double> s = NumberOf(sum)) mean = *s / n;
    // The variance is a small difference of two large sums: formed from the 15-digit sums it can
    // lose every digit, so it comes from the entries exactly.
    ExactMoments::Spread spread;
    if (exact_) spread = moments_.Deviations();
    const auto& [variance, deviationOne, deviationTwo] = spread;

    const std::string count = std::to_string(count_);
    return {
        Labelled(kCountLabel, std::u16string(count.begin(), count.end())),
        Labelled(kSumLabel, Returned(sum)),
        Labelled(kSquaresLabel, Returned(squares)),
        Labelled(kMeanLabel, Written(mean)),
        Labelled(kVarianceLabel, Written(variance)),
        Labelled(kDeviationOneLabel, Written(deviationOne)),
        Labelled(kDeviationTwoLabel, Written(deviationTwo)),
    };
}

std::vector<std::u16string> RunningResults::MoreLines() {
    return groups_ == Groups::Both ? order_.Lines() : std::vector<std::u16string>{};
}

std::vector<std::u16string> ResultLines(Evaluator& evaluator,
                                        std::span<const std::u16string> entries) {
    RunningResults running(evaluator);
    for (const std::u16string& entry : entries)
        running.Add(entry);
    return running.Lines();
}

}  // namespace quorvane::statistics

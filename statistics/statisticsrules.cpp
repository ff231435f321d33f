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

// A CR LF row end leaves its CR at the end of the cell; an LF alone leaves nothing to remove.
std::u16string_view WithoutCarriageReturn(std::u16string_view field) {
    if (!field.empty() && field.back() == u'\r') field.remove_suffix(1);
    return field;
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

std::vector<std::u16string> ExtractCells(std::u16string_view text) {
    std::vector<std::u16string> numbers;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\t' && text[i] != u'\n') continue;
        std::u16string_view field = text.substr(start, i - start);
        if (i == text.size() || text[i] == u'\n') field = WithoutCarriageReturn(field);
        TakeIfNumber(field, numbers);
        start = i + 1;
    }
    return numbers;
}

std::u16string NumberText(std::u16string_view entry) {
    std::u16string text(entry);
    // Most entries are written so already; only the others need the conversion there and back.
    if (!IsWrittenForm(text)) IsNumberText(text);
    return text;
}

std::u16string EvaluateSum(Evaluator& evaluator, std::span<const std::u16string> numbers, Term term,
                           std::size_t chunkLength) {
    auto termOf = [term](std::u16string_view number) {
        if (term == Term::Square && number.starts_with(u'-')) number.remove_prefix(1);
        return number;
    };
    const std::u16string_view squareMark = term == Term::Square ? u"x2" : u"";
    std::u16string total;
    std::u16string text;
    CompiledExpression program;
    // The terms' values, while every term is in the plain written form: the program is then
    // built from them without reading the text.
    std::vector<double> terms;
    const auto value = [](std::u16string_view written, bool& plain) {
        plain = plain && IsWrittenForm(written);
        return plain ? TryParseNumber(written).value_or(0.0) : 0.0;
    };
    std::size_t next = 0;
    while (next < numbers.size()) {
        text = total;
        const bool totalFirst = !total.empty();
        bool plain = true;
        terms.clear();
        if (totalFirst) terms.push_back(value(total, plain));
        for (bool first = true; next < numbers.size(); first = false) {
            const std::u16string_view part = termOf(numbers[next]);
            const std::size_t grown =
                text.size() + (text.empty() ? 0 : 1) + part.size() + squareMark.size();
            if (!first && grown > chunkLength) break;
            if (!text.empty()) text += u'+';
            text += part;
            text += squareMark;
            if (plain) terms.push_back(value(part, plain));
            ++next;
        }
        // A chunk is compiled and run once: that is cheaper than rewriting it, with the text
        // engine's result, messages and registers.
        const bool compiled = plain
                                  ? program.AssignSum(text, terms, term == Term::Square, totalFirst)
                                  : program.Assign(text);
        total =
            compiled ? program.EvaluateText(0.0, evaluator) : evaluator.EvaluateExpression(text);
        if (!IsNumber(total)) break;
    }
    return total;
}

std::vector<std::u16string> ResultLines(Evaluator& evaluator,
                                        std::span<const std::u16string> entries) {
    if (entries.empty()) return {};
    std::vector<std::u16string> numbers;
    numbers.reserve(entries.size());
    for (const std::u16string& entry : entries)
        numbers.push_back(NumberText(entry));
    const std::u16string sum = EvaluateSum(evaluator, numbers, Term::Value);
    const std::u16string squares = EvaluateSum(evaluator, numbers, Term::Square);
    const double n = static_cast<double>(entries.size());

    std::optional<double> mean;
    if (const std::optional<double> s = NumberOf(sum)) mean = *s / n;
    // Rounding can leave equal non-integer entries a tiny negative spread; it is none.
    std::optional<double> spread;
    if (const std::optional<double> q = NumberOf(squares); q && mean) {
        spread = std::max(0.0, *q - n * (*mean * *mean));
    }
    std::optional<double> variance, deviationOne, deviationTwo;
    if (spread) {
        variance = *spread / n;
        deviationOne = std::sqrt(*variance);
        if (entries.size() > 1) deviationTwo = std::sqrt(*spread / (n - 1));
    }

    const std::string count = std::to_string(entries.size());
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

}  // namespace quorvane::statistics

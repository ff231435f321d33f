#include "converter/conversion.h"

#include <cmath>

namespace quorvane::converter {

namespace {

constexpr std::u16string_view kRatioPrefix = u"1：";

// Rows from, columns to, in the order of TemperatureUnits.
constexpr std::u16string_view kTemperatureFormulas[3][3] = {
    {u"A", u"A+273.15", u"9/5*A+32"},
    {u"A-273.15", u"A", u"9/5*A-459.67"},
    {u"(A-32)*5/9", u"(A+459.67)*5/9", u"A"},
};

// Absolute zero in each of TemperatureUnits.
constexpr double kAbsoluteZero[3] = {-273.15, 0.0, -459.67};

// Thrown when the evaluator has failed: it has shown its message already.
struct Reported {};

// The evaluator's value; "NULL" and the empty value are its failures, reported by itself.
std::u16string Checked(std::u16string value) {
    if (value == kNull || value.empty()) throw Reported{};
    return value;
}

std::u16string Evaluated(Evaluator& evaluator, std::u16string_view text) {
    return Checked(evaluator.EvaluateExpression(text));
}

// The formula's value with its "A" standing for `a`, put in as a number whose sign is part of
// it: bracketed, as the formula's program substitutes it.
std::u16string Evaluated(Evaluator& evaluator, std::u16string_view formula,
                         const std::optional<CompiledExpression>& program, double a) {
    if (program) return Checked(program->ValueText(a, evaluator));
    const std::u16string number = u"(" + FormatDouble(a) + u")";
    std::u16string text(formula);
    for (std::size_t at = text.find(u'A'); at != std::u16string::npos;
         at = text.find(u'A', at + number.size())) {
        text.replace(at, 1, number);
    }
    return Evaluated(evaluator, text);
}

// The fewest digits, from the usual 15 up to 17, that read back as the same double, so a
// reciprocal stored as a rate gives the answer back exactly.
std::u16string RoundTripText(double value) {
    for (int digits = 15; digits < 17; ++digits) {
        std::u16string text = FormatDouble(value, digits);
        if (ParseNumber(text) == value) return text;
    }
    return FormatDouble(value, 17);
}

}  // namespace

std::u16string_view TemperatureFormula(std::size_t from, std::size_t to) {
    return kTemperatureFormulas[from][to];
}

ConversionRule ConversionRule::Ratio(std::u16string_view rateFrom, std::u16string_view rateTo) {
    ConversionRule rule;
    try {
        const double from = ParseNumber(rateFrom);
        const double to = ParseNumber(rateTo);
        if (from == 0.0) throw NumberFailure{Failure::DivisionByZero};
        const double factor = to * (1.0 / from);
        if (!std::isfinite(factor)) throw NumberFailure{Failure::Overflow};
        // The conversion multiplies by the factor as the ratio field shows it.
        rule.factor_ = ParseNumber(FormatDouble(factor));
    } catch (const NumberFailure& failure) {
        rule.failure_ = failure.failure;
    }
    return rule;
}

ConversionRule ConversionRule::Temperature(std::size_t from, std::size_t to) {
    ConversionRule rule;
    rule.formula_ = TemperatureFormula(from, to);
    rule.program_ = Compile(rule.formula_);
    rule.temperatureFrom_ = from;
    return rule;
}

std::u16string ConversionRule::Caption() const {
    if (IsTemperature()) return std::u16string(formula_);
    std::u16string caption(kRatioPrefix);
    caption += failure_ ? std::u16string(Describe(*failure_)) : FormatDouble(factor_);
    return caption;
}

Conversion ConversionRule::Convert(Evaluator& evaluator, std::u16string input) const {
    Conversion result;
    if (!IsTemperature() && input.empty()) input = u"0";
    result.input = std::move(input);
    try {
        if (IsTemperature()) {
            if (result.input.empty()) throw NumberFailure{Failure::TypeMismatch};
            const double a = ParseNumber(Evaluated(evaluator, result.input));
            if (a < kAbsoluteZero[temperatureFrom_]) {
                result.failure = Failure::InvalidArgument;
                result.message = kBelowAbsoluteZeroMessage;
                return result;
            }
            result.value = Evaluated(evaluator, formula_, program_, a);
            if (IsNumberText(result.value) != kYes) throw NumberFailure{Failure::TypeMismatch};
        } else {
            std::u16string value = Evaluated(evaluator, result.input);
            if (failure_) throw NumberFailure{*failure_};
            const double product = ParseNumber(value) * factor_;
            if (!std::isfinite(product)) throw NumberFailure{Failure::Overflow};
            result.input = std::move(value);
            result.value = FormatDouble(product);
        }
    } catch (const Reported&) {
        result.value.clear();
        result.failure = Failure::TypeMismatch;
    } catch (const NumberFailure& failure) {
        result.value.clear();
        result.failure = failure.failure;
        result.message = Describe(failure.failure);
    }
    return result;
}

std::vector<std::u16string> CategoryNames(const CoverTable& table) {
    std::vector<std::u16string> names{std::u16string(kTemperatureCategory)};
    for (const CoverCategory& category : table.categories)
        names.push_back(category.name);
    return names;
}

std::vector<std::u16string> UnitNames(const CoverTable& table, std::size_t position) {
    if (position == 0) return {TemperatureUnits.begin(), TemperatureUnits.end()};
    std::vector<std::u16string> names;
    for (const CoverUnit& unit : table.categories.at(position - 1).units)
        names.push_back(unit.name);
    return names;
}

ConversionRule RuleFor(const CoverTable& table, std::size_t position, std::size_t from,
                       std::size_t to) {
    if (position == 0) return ConversionRule::Temperature(from, to);
    const std::vector<CoverUnit>& units = table.categories.at(position - 1).units;
    return ConversionRule::Ratio(units.at(from).rate, units.at(to).rate);
}

std::u16string NamePrompt(std::u16string_view category) {
    std::u16string prompt = u"请输入新";
    prompt += category;
    prompt += u"名称";
    return prompt;
}

std::u16string RatePrompt(std::u16string_view category, std::u16string_view firstUnit,
                          std::u16string_view name) {
    const bool exchange = category == kExchangeCategory;
    std::u16string prompt = u"请输入1";
    prompt += exchange ? name : firstUnit;
    prompt += u"相当于多少";
    prompt += exchange ? firstUnit : name;
    return prompt;
}

bool IsStorableName(std::u16string_view name) {
    return name.find_first_of(u"\"\r\n") == std::u16string_view::npos;
}

std::optional<std::u16string> StoredRate(std::u16string_view category, std::u16string_view answer) {
    const std::optional<double> value = TryParseNumber(answer);
    if (!value) return std::nullopt;
    if (category != kExchangeCategory) return std::u16string(answer);
    const double rate = 1.0 / *value;
    if (!std::isfinite(rate)) return std::nullopt;
    return RoundTripText(rate);
}

bool AddUnit(CoverTable& table, std::size_t index, std::u16string name, std::u16string rate) {
    CoverCategory& category = table.categories.at(index);
    if (category.units.size() >= kMaxCount) return false;
    category.units.push_back({std::move(name), std::move(rate)});
    return true;
}

}  // namespace quorvane::converter

#include "bignum/powers.h"

#include <algorithm>
#include <limits>

#include "bignum/binary.h"
#include "bignum/decimal.h"
#include "bignum/digitstrings.h"
#include "engine/numbertext.h"

namespace quorvane::bignum {

namespace {

constexpr std::u16string_view kInputError = u"输入错误！";

RunResult Refuse(MessageSink& messages, std::u16string_view message) {
    messages.ShowMessage(message);
    return {RunOutcome::Refused, {}};
}

// Digits only, and no leading zero unless the text is "0": every product of such texts is the
// plain product, so the loop can run on the numbers and write the text once.
bool IsCanonical(std::u16string_view text) {
    if (text.empty() || (text.size() > 1 && text.front() == u'0')) return false;
    return IsDigitString(text);
}

// How many factors of the form f(k), f(k+1), ... (each below 2^64) fit in one 64-bit factor.
template <typename Factor>
std::pair<std::uint64_t, int> Combine(int k, int total, Factor factor) {
    std::uint64_t product = factor(k);
    int steps = 1;
    while (k + steps <= total) {
        const std::uint64_t next = factor(k + steps);
        if (next != 0 && product > std::numeric_limits<std::uint64_t>::max() / next) break;
        product *= next;
        ++steps;
        if (product <= 1 && steps >= 64) break;  // ones and zeros: report as we go
    }
    return {product, steps};
}

template <typename Factor>
RunResult RunSmallFactors(int total, Factor factor, const StepReport& report) {
    detail::Binary value{1};
    for (int k = 1; k <= total;) {
        const auto [product, steps] = Combine(k, total, factor);
        detail::MultiplySmall(value, product);
        k += steps;
        if (!report(k - 1, total)) return {RunOutcome::Cancelled, {}};
    }
    return {RunOutcome::Done, detail::DecimalToText(detail::ToDecimal(value))};
}

std::optional<std::uint64_t> SmallValue(std::u16string_view digits) {
    if (digits.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char16_t c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    return value;
}

}  // namespace

std::optional<int> ParseCount(std::u16string_view text) {
    try {
        return RoundToInt16(ParseNumber(text));
    } catch (const NumberFailure&) {
        return std::nullopt;
    }
}

RunResult PowerOfDigitStrings(std::u16string_view base, std::u16string_view exponent,
                              MessageSink& messages, const StepReport& report) {
    const std::optional<int> count = ParseCount(exponent);
    if (!count || *count < 0) return Refuse(messages, kInputError);
    if (*count == 0) return {RunOutcome::Done, u"1"};

    if (IsCanonical(base)) {
        if (const std::optional<std::uint64_t> small = SmallValue(base)) {
            return RunSmallFactors(
                *count, [b = *small](int) { return b; }, report);
        }
        const detail::Decimal factor = detail::DecimalFromDigits(base);
        detail::Decimal value{1};
        for (int k = 1; k <= *count; ++k) {
            value = detail::Multiply(value, factor);
            if (!report(k, *count)) return {RunOutcome::Cancelled, {}};
        }
        return {RunOutcome::Done, detail::DecimalToText(value)};
    }
    // Leading zeros, the empty text or other characters: the texts themselves, step by step.
    std::u16string result = u"1";
    for (int k = 1; k <= *count; ++k) {
        result = MultiplyDigitStrings(result, base, messages);
        if (result == kNull) return Refuse(messages, kInputError);
        if (!report(k, *count)) return {RunOutcome::Cancelled, {}};
    }
    return {RunOutcome::Done, std::move(result)};
}

RunResult FactorialOfDigitStrings(std::u16string_view n, MessageSink& messages,
                                  const std::function<bool()>& confirmLong,
                                  const StepReport& report) {
    const std::optional<int> count = ParseCount(n);
    if (!count) return Refuse(messages, kInputError);
    if (*count < 0) return Refuse(messages, u"阶乘n不可为负数！");
    if (*count > kLongFactorial && !confirmLong()) return {RunOutcome::Refused, {}};
    if (*count == 0) return {RunOutcome::Done, u"1"};
    return RunSmallFactors(
        *count, [](int k) { return static_cast<std::uint64_t>(k); }, report);
}

}  // namespace quorvane::bignum

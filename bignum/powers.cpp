#include "bignum/powers.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "bignum/digitstrings.h"
#include "bignum/natural.h"
#include "engine/numbertext.h"

namespace quorvane::bignum {

namespace {

using detail::Natural;

constexpr std::u16string_view kInputError = u"输入错误！";

RunResult Refuse(MessageSink& messages, std::u16string_view message) {
    messages.ShowMessage(message);
    return {RunOutcome::Refused, {}};
}

// Enough pieces that the strip moves and a stop is noticed soon; few enough that combining them
// costs little more than one product.
constexpr int kFactorialPieces = 32;

// The product of words[first, last) as a balanced tree, so the large multiplications have
// operands of equal size.
Natural ProductTree(const std::vector<unsigned long>& words, std::size_t first, std::size_t last) {
    if (last - first <= 8) {
        Natural product(1);
        for (std::size_t i = first; i < last; ++i)
            mpz_mul_ui(product.get(), product.get(), words[i]);
        return product;
    }
    const std::size_t middle = first + (last - first) / 2;
    Natural product = ProductTree(words, first, middle);
    mpz_mul(product.get(), product.get(), ProductTree(words, middle, last).get());
    return product;
}

// The odd parts of lo, lo + 1, ... hi, several to a machine word.
Natural OddProduct(unsigned long lo, unsigned long hi) {
    std::vector<unsigned long> words;
    unsigned long word = 1;
    for (unsigned long k = lo; k <= hi; ++k) {
        const unsigned long odd = k >> std::countr_zero(k);
        if (word > std::numeric_limits<unsigned long>::max() / odd) {
            words.push_back(word);
            word = 1;
        }
        word *= odd;
    }
    words.push_back(word);
    return ProductTree(words, 0, words.size());
}

// n! as the product of the odd parts of 1..n in pieces, combined pairwise, shifted by the twos
// (n minus the number of ones in n's binary form). The report sees k grow with the work done.
std::optional<Natural> Factorial(int n, const StepReport& report) {
    const int pieces = std::min(n, kFactorialPieces);
    const int passes = static_cast<int>(std::bit_width(static_cast<unsigned>(pieces - 1)));
    const int units = pieces + passes;
    int done = 0;
    auto reportUnit = [&] {
        ++done;
        return report(std::max(1, static_cast<int>(static_cast<long long>(n) * done / units)), n);
    };
    std::vector<Natural> products;
    for (int piece = 0; piece < pieces; ++piece) {
        const auto lo = static_cast<unsigned long>(1 + static_cast<long long>(n) * piece / pieces);
        const auto hi =
            static_cast<unsigned long>(static_cast<long long>(n) * (piece + 1) / pieces);
        products.push_back(OddProduct(lo, hi));
        if (!reportUnit()) return std::nullopt;
    }
    while (products.size() > 1) {
        std::vector<Natural> next;
        for (std::size_t i = 0; i + 1 < products.size(); i += 2) {
            mpz_mul(products[i].get(), products[i].get(), products[i + 1].get());
            next.push_back(std::move(products[i]));
        }
        if (products.size() % 2 == 1) next.push_back(std::move(products.back()));
        products = std::move(next);
        if (!reportUnit()) return std::nullopt;
    }
    Natural& result = products.front();
    const auto twos = static_cast<unsigned>(n) - std::popcount(static_cast<unsigned>(n));
    mpz_mul_2exp(result.get(), result.get(), twos);
    return std::move(result);
}

// base^exponent by squaring, from the exponent's high bit down; the report sees the exponent
// reached so far after each squaring, and the last step at the end.
std::optional<Natural> Power(const Natural& base, int exponent, const StepReport& report) {
    const auto e = static_cast<unsigned>(exponent);
    Natural value = base;
    unsigned reached = 1;
    for (int bit = static_cast<int>(std::bit_width(e)) - 2; bit >= 0; --bit) {
        mpz_mul(value.get(), value.get(), value.get());
        reached *= 2;
        if ((e >> bit) & 1u) {
            mpz_mul(value.get(), value.get(), base.get());
            ++reached;
        }
        if (!report(static_cast<int>(reached), exponent)) return std::nullopt;
    }
    if (exponent == 1 && !report(1, 1)) return std::nullopt;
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

double PowerDigits(std::u16string_view base, int exponent) {
    if (exponent <= 0) return 1;
    // Every step of the texts' own multiplication makes the result at most as long as its
    // operands together; a digit base's value gives the closer count.
    double digits = static_cast<double>(base.size()) * exponent;
    if (!base.empty() && IsDigitString(base)) {
        const std::size_t first = std::min(base.find_first_not_of(u'0'), base.size() - 1);
        const std::u16string_view significant = base.substr(first);
        const std::size_t lead = std::min<std::size_t>(significant.size(), 15);
        double leading = 0;
        for (std::size_t i = 0; i < lead; ++i)
            leading = leading * 10 + (significant[i] - u'0');
        const double logValue =
            leading == 0 ? 0 : std::log10(leading) + static_cast<double>(significant.size() - lead);
        // Leading zeros pad the text to 1 + exponent * (length - 1), as the run does.
        const double padded =
            1 + static_cast<double>(exponent) * static_cast<double>(base.size() - 1);
        digits = std::max(std::floor(logValue * exponent) + 1, base.front() == u'0' ? padded : 0);
    }
    return digits;
}

double FactorialDigits(int n) {
    return n <= 1 ? 1 : std::floor(std::lgamma(n + 1.0) / std::log(10.0)) + 1;
}

double MostResultDigits() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(pages) * static_cast<double>(pageSize) / kBytesPerResultDigit;
}

bool ResultFits(double digits, MessageSink& messages, double most) {
    if (digits <= most) return true;
    std::u16string text = u"结果约有";
    text += FormatDouble(std::round(digits));
    text += u"位，超出内存所能容纳的大小，无法计算！";
    messages.ShowMessage(text);
    return false;
}

std::optional<int> PowerExponent(std::u16string_view base, std::u16string_view exponent,
                                 MessageSink& messages) {
    const std::optional<int> count = ParseCount(exponent);
    if (!count || *count < 0) {
        messages.ShowMessage(kInputError);
        return std::nullopt;
    }
    if (!ResultFits(PowerDigits(base, *count), messages)) return std::nullopt;
    return count;
}

RunResult PowerOfBase(std::u16string_view base, int exponent, MessageSink& messages,
                      const StepReport& report) {
    if (exponent == 0) return {RunOutcome::Done, u"1"};
    if (!base.empty() && IsDigitString(base)) {
        // A base written with leading zeros pads each step's text to length(result) +
        // length(base) - 1, which its value never outgrows: the padding grows by
        // length(base) - 1 per step.
        const std::size_t width =
            base.size() > 1 && base.front() == u'0' ? 1 + exponent * (base.size() - 1) : 0;
        std::optional<Natural> value = Power(detail::FromDigits(base), exponent, report);
        if (!value) return {RunOutcome::Cancelled, {}};
        return {RunOutcome::Done, detail::ToText(*value, width)};
    }
    // The empty text or other characters: the texts themselves, step by step.
    std::u16string result = u"1";
    for (int k = 1; k <= exponent; ++k) {
        result = MultiplyDigitStrings(result, base, messages);
        if (result == kNull) return Refuse(messages, kInputError);
        if (!report(k, exponent)) return {RunOutcome::Cancelled, {}};
    }
    return {RunOutcome::Done, std::move(result)};
}

RunResult PowerOfDigitStrings(std::u16string_view base, std::u16string_view exponent,
                              MessageSink& messages, const StepReport& report) {
    const std::optional<int> count = PowerExponent(base, exponent, messages);
    if (!count) return {RunOutcome::Refused, {}};
    return PowerOfBase(base, *count, messages, report);
}

std::optional<int> FactorialN(std::u16string_view n, MessageSink& messages,
                              const std::function<bool()>& confirmLong) {
    const std::optional<int> count = ParseCount(n);
    if (!count) {
        messages.ShowMessage(kInputError);
        return std::nullopt;
    }
    if (*count < 0) {
        messages.ShowMessage(u"阶乘n不可为负数！");
        return std::nullopt;
    }
    if (!ResultFits(FactorialDigits(*count), messages)) return std::nullopt;
    if (*count > kLongFactorial && !confirmLong()) return std::nullopt;
    return count;
}

RunResult FactorialOf(int n, const StepReport& report) {
    if (n == 0) return {RunOutcome::Done, u"1"};
    std::optional<Natural> value = Factorial(n, report);
    if (!value) return {RunOutcome::Cancelled, {}};
    return {RunOutcome::Done, detail::ToText(*value)};
}

RunResult FactorialOfDigitStrings(std::u16string_view n, MessageSink& messages,
                                  const std::function<bool()>& confirmLong,
                                  const StepReport& report) {
    const std::optional<int> count = FactorialN(n, messages, confirmLong);
    if (!count) return {RunOutcome::Refused, {}};
    return FactorialOf(*count, report);
}

}  // namespace quorvane::bignum

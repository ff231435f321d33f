#include "statistics/summary.h"

#include <algorithm>
#include <cstdint>

#include "engine/numbertext.h"
#include "engine/resulttexts.h"

namespace quorvane::statistics {

namespace {

std::u16string Written(std::optional<double> value) {
    if (!value) return std::u16string(kErrorMark);
    return FormatDouble(*value);
}

std::u16string Labelled(std::u16string_view label, std::u16string_view value) {
    std::u16string line(label);
    line += value;
    return line;
}

// The median of a sorted, non-empty run, exact until its one rounding.
std::optional<double> Median(std::span<const DecimalText> sorted) {
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1) return Rounded(Scaled::FromDecimal(sorted[middle]));
    return RoundedQuotient(
        Scaled::FromDecimal(sorted[middle - 1]) + Scaled::FromDecimal(sorted[middle]),
        Scaled::FromInteger(2));
}

bool Less(const DecimalText& a, const DecimalText& b) {
    return CompareDecimals(a, b) < 0;
}

}  // namespace

#if defined(__SIZEOF_INT128__)

namespace {

constexpr int kSmallDigits = kShortDigits;
constexpr const std::uint64_t* kSmallPowers = kShortPowers;

}  // namespace

bool ExactMoments::AddShort(const ShortDecimal& entry) {
    const bool negative = entry.negative;
    std::uint64_t digits = entry.digits;
    const int exponent = entry.exponent;
    // The 128-bit sums stay below 2^125, a square below 2^120 (10^36 < 2^120).
    constexpr Small kLimit = Small{1} << 125;
    if (!small_) {
        smallExponent_ = exponent;
        small_ = true;
    }
    if (exponent < smallExponent_) {
        // The sums move to the finer scale, or into the exact sums when that would not fit.
        const int shift = smallExponent_ - exponent;
        auto magnitude = [](Small value) { return value < 0 ? -value : value; };
        const bool fits = shift <= kSmallDigits &&
                          magnitude(smallSum_) < kLimit / static_cast<Small>(kSmallPowers[shift]) &&
                          magnitude(smallSquares_) < kLimit /
                                                         static_cast<Small>(kSmallPowers[shift]) /
                                                         static_cast<Small>(kSmallPowers[shift]);
        if (fits) {
            smallSum_ *= static_cast<Small>(kSmallPowers[shift]);
            smallSquares_ *=
                static_cast<Small>(kSmallPowers[shift]) * static_cast<Small>(kSmallPowers[shift]);
        } else {
            Flush();
            small_ = true;
        }
        smallExponent_ = exponent;
    }
    // A coarser entry is brought to the sums' scale when it still has at most 18 digits there.
    const int up = exponent - smallExponent_;
    if (up > 0) {
        if (up > kSmallDigits || digits > kSmallPowers[kSmallDigits] / kSmallPowers[up]) {
            return false;
        }
        digits *= kSmallPowers[up];
    }
    const Small value = negative ? -static_cast<Small>(digits) : static_cast<Small>(digits);
    smallSum_ += value;
    smallSquares_ += value * value;
    ++count_;
    if (smallSquares_ >= kLimit || smallSum_ >= kLimit || smallSum_ <= -kLimit) {
        const int kept = smallExponent_;
        Flush();
        small_ = true;
        smallExponent_ = kept;
    }
    return true;
}

void ExactMoments::Flush() {
    if (!small_) return;
    // A 128-bit value below 2^125 as high · 2^62 + low, each within 64 bits.
    auto exact = [](Small value, int exponent) {
        const bool negative = value < 0;
        const Small magnitude = negative ? -value : value;
        const auto high = static_cast<std::int64_t>(magnitude >> 62);
        const auto low = static_cast<std::int64_t>(magnitude & ((Small{1} << 62) - 1));
        Scaled result = Scaled::FromInteger(high) * Scaled::FromInteger(std::int64_t{1} << 62);
        result += Scaled::FromInteger(low);
        if (negative) result = -result;
        return result * Scaled::FromDecimal(DecimalText{false, "1", exponent});
    };
    sum_ += exact(smallSum_, smallExponent_);
    squares_ += exact(smallSquares_, 2 * smallExponent_);
    smallSum_ = smallSquares_ = 0;
    small_ = false;
}

#endif

bool ExactMoments::Add(std::u16string_view entry) {
#if defined(__SIZEOF_INT128__)
    if (const std::optional<ShortDecimal> small = ReadShortDecimal(entry);
        small && AddShort(*small))
        return true;
#endif
    const std::optional<DecimalText> value = ReadDecimal(entry);
    if (!value) return false;
    Add(*value);
    return true;
}

void ExactMoments::Add(const DecimalText& value) {
    const Scaled x = Scaled::FromDecimal(value);
    sum_ += x;
    squares_.AddProduct(x, x);
    ++count_;
}

ExactMoments::Spread ExactMoments::Deviations() {
#if defined(__SIZEOF_INT128__)
    Flush();
#endif
    Spread spread;
    if (count_ == 0) return spread;
    const auto n = static_cast<std::int64_t>(count_);
    // n·Σx² − (Σx)² is n² times the variance, and never below zero.
    Scaled scaledSpread = Scaled::FromInteger(n) * squares_;
    scaledSpread -= sum_ * sum_;
    const Scaled nSquared = Scaled::FromInteger(n) * Scaled::FromInteger(n);
    spread.variance = RoundedQuotient(scaledSpread, nSquared);
    spread.deviationOne = RoundedSquareRoot(scaledSpread, nSquared);
    if (count_ > 1)
        spread.deviationTwo =
            RoundedSquareRoot(scaledSpread, Scaled::FromInteger(n) * Scaled::FromInteger(n - 1));
    return spread;
}

bool OrderSummary::Add(std::u16string_view entry) {
    std::optional<DecimalText> value = ReadDecimal(entry);
    if (!value) return false;
    if (!values_.empty() && Less(*value, values_.back())) sorted_ = false;
    values_.push_back(std::move(*value));
    return true;
}

std::vector<std::u16string> OrderSummary::Lines() {
    if (values_.empty()) return {};
    if (!sorted_) std::stable_sort(values_.begin(), values_.end(), Less);
    sorted_ = true;
    const std::span<const DecimalText> sorted(values_);
    const std::size_t half = sorted.size() / 2;
    // A single value has no halves; it is its own quartiles.
    const std::span<const DecimalText> lower = half == 0 ? sorted : sorted.first(half);
    const std::span<const DecimalText> upper = half == 0 ? sorted : sorted.last(half);

    std::u16string modes;
    std::size_t most = 1;
    for (std::size_t start = 0; start < sorted.size();) {
        std::size_t end = start + 1;
        while (end < sorted.size() && CompareDecimals(sorted[start], sorted[end]) == 0)
            ++end;
        const std::size_t count = end - start;
        if (count > most) {
            most = count;
            modes.clear();
        }
        if (count == most && most > 1) {
            if (!modes.empty()) modes += kModeSeparator;
            modes += Written(Rounded(Scaled::FromDecimal(sorted[start])));
        }
        start = end;
    }
    // A new string, not an assignment into the old one: GCC 12 warns wrongly of overlap there.
    if (modes.empty()) modes = std::u16string(kNoMode);

    const Scaled smallest = Scaled::FromDecimal(sorted.front());
    const Scaled largest = Scaled::FromDecimal(sorted.back());
    return {
        Labelled(kSmallestLabel, Written(Rounded(smallest))),
        Labelled(kLargestLabel, Written(Rounded(largest))),
        Labelled(kRangeLabel, Written(Rounded(largest - smallest))),
        Labelled(kMedianLabel, Written(Median(sorted))),
        Labelled(kLowerQuartileLabel, Written(Median(lower))),
        Labelled(kUpperQuartileLabel, Written(Median(upper))),
        Labelled(kModeLabel, modes),
    };
}

std::vector<std::u16string> OrderLines(std::span<const std::u16string> entries) {
    OrderSummary summary;
    for (const std::u16string& entry : entries)
        summary.Add(entry);
    return summary.Lines();
}

}  // namespace quorvane::statistics

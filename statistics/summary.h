#pragma once

// What the statistics tool says of one list of numbers beyond its sums: the variance and the two
// deviations from exact sums, and the second group of lines (smallest, largest, range, median,
// quartiles, modes) from the numbers in order.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/exactdecimal.h"

namespace quorvane::statistics {

inline constexpr std::u16string_view kSmallestLabel = u"最小值：";
inline constexpr std::u16string_view kLargestLabel = u"最大值：";
inline constexpr std::u16string_view kRangeLabel = u"极差：";
inline constexpr std::u16string_view kMedianLabel = u"中位数：";
inline constexpr std::u16string_view kLowerQuartileLabel = u"下四分位数：";
inline constexpr std::u16string_view kUpperQuartileLabel = u"上四分位数：";
inline constexpr std::u16string_view kModeLabel = u"众数：";
// The modes' line when every value occurs once.
inline constexpr std::u16string_view kNoMode = u"无";
// Between several modes.
inline constexpr std::u16string_view kModeSeparator = u"、";

// The count, the sum and the sum of squares of decimal texts, exactly.
class ExactMoments {
  public:
    // False, and nothing kept, for a text that is no decimal number.
    bool Add(std::u16string_view entry);
    void Add(const DecimalText& value);
    std::size_t Count() const { return count_; }

    struct Spread {
        std::optional<double> variance;      // divided by n
        std::optional<double> deviationOne;  // its square root
        std::optional<double> deviationTwo;  // divided by n − 1, then the root
    };
    // Each rounded once to 15 digits; none without entries, no deviation two for one.
    Spread Deviations();

  private:
#if defined(__SIZEOF_INT128__)
    __extension__ using Small = __int128;
    // Entries of at most 18 digits are summed in 128 bits at one scale, 10^smallExponent_, and
    // moved into the exact sums before they could overflow: most data never need more.
  public:
    // An entry already read in its short form: false when the 128-bit sums cannot take it (the
    // caller then adds it the long way).
    bool AddShort(const ShortDecimal& entry);

  private:
    void Flush();
    Small smallSum_ = 0, smallSquares_ = 0;
    int smallExponent_ = 0;
    bool small_ = false;  // something is held in the 128-bit sums
#endif
    std::size_t count_ = 0;
    Scaled sum_, squares_;
};

// The numbers of a list kept for the second group of lines.
class OrderSummary {
  public:
    bool Add(std::u16string_view entry);
    std::size_t Count() const { return values_.size(); }
    // 最小值, 最大值, 极差, 中位数, 下四分位数, 上四分位数, 众数; none without entries.
    // Quartiles are the medians of the lower and upper halves, the middle value of an odd count
    // in neither; a single value is its own quartiles.
    std::vector<std::u16string> Lines();

  private:
    std::vector<DecimalText> values_;
    bool sorted_ = true;
};

std::vector<std::u16string> OrderLines(std::span<const std::u16string> entries);

}  // namespace quorvane::statistics

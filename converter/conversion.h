#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/covertable.h"
#include "engine/compiled.h"
#include "engine/evaluator.h"
#include "engine/numbertext.h"

namespace quorvane::converter {

inline constexpr std::u16string_view kTemperatureCategory = u"温度";
inline constexpr std::array<std::u16string_view, 3> TemperatureUnits = {u"摄氏度", u"开尔文温度",
                                                                        u"华氏"};
inline constexpr std::u16string_view kExchangeCategory = u"汇率";

inline constexpr std::u16string_view kTableFailedMessage =
    u"打开汇率文件错误！文件丢失！请重新安装软件！";
inline constexpr std::u16string_view kNotANumberMessage =
    u"输入数据必须为数字，且数字精度不大于双精度！请重新输入";
inline constexpr std::u16string_view kTemperatureRefusal = u"对不起，温度暂不能新建单位！";
inline constexpr std::u16string_view kCategoryFullMessage = u"该类型的单位已满！";
inline constexpr std::u16string_view kBadNameMessage = u"名称不能包含双引号或换行！";
inline constexpr std::u16string_view kBelowAbsoluteZeroMessage = u"低于绝对零度！";

// The formula from one temperature unit to another, "A" standing for the value.
std::u16string_view TemperatureFormula(std::size_t from, std::size_t to);

// What the result of one conversion is: the input box's text afterwards (after a failure the
// text as typed), and the value shown or the failure (the value then empty).
struct Conversion {
    std::u16string input;
    std::u16string value;
    std::optional<Failure> failure;
    // What the window says about the failure: its description, "低于绝对零度！", or nothing
    // when the evaluator has already shown its own message.
    std::u16string_view message;
};

// How the selected pair of units converts: by a factor (ratio categories) or a formula
// (temperature). The caption is what the ratio field shows.
class ConversionRule {
  public:
    // rate(to) × (1 / rate(from)), kept as its number text shows it. A rate that does not
    // convert, a zero rate or an infinite factor is kept as that failure.
    static ConversionRule Ratio(std::u16string_view rateFrom, std::u16string_view rateTo);
    static ConversionRule Temperature(std::size_t from, std::size_t to);

    bool IsTemperature() const { return !formula_.empty(); }
    // "1：" and the factor, the failure's description in place of a failed factor, or the
    // formula.
    std::u16string Caption() const;

    // Ratio: an empty input becomes "0", then the input is replaced by its value, which is
    // multiplied by the factor. Temperature: the input stays as typed; each "A" of the formula
    // becomes the input's value and the formula is evaluated.
    Conversion Convert(Evaluator& evaluator, std::u16string input) const;

  private:
    std::u16string_view formula_;
    std::optional<CompiledExpression> program_;  // the formula's, compiled once
    std::size_t temperatureFrom_ = 0;
    double factor_ = 0.0;
    std::optional<Failure> failure_;
};

// The category list: temperature at position 0, then the table's categories in file order.
std::vector<std::u16string> CategoryNames(const CoverTable& table);
// The units of the category at a position of that list, in order.
std::vector<std::u16string> UnitNames(const CoverTable& table, std::size_t position);
// The rule between units `from` and `to` (0-based) of the category at `position`.
ConversionRule RuleFor(const CoverTable& table, std::size_t position, std::size_t from,
                       std::size_t to);

// The prompts of adding a unit to the category named `category`: its name, then its rate, with
// `firstUnit` the category's first unit.
std::u16string NamePrompt(std::u16string_view category);
std::u16string RatePrompt(std::u16string_view category, std::u16string_view firstUnit,
                          std::u16string_view name);

// Whether the file format can hold the name (no double quote, no line break).
bool IsStorableName(std::u16string_view name);

// The rate stored for an evaluated answer: the answer itself, except for exchange rates, which
// are asked the other way round (how many first units one new unit is worth) and are stored as
// the reciprocal. nullopt when the answer cannot give a rate.
std::optional<std::u16string> StoredRate(std::u16string_view category, std::u16string_view answer);

// Appends a unit to category `index` (0-based); false when the category already holds the most
// units the file can count.
bool AddUnit(CoverTable& table, std::size_t index, std::u16string name, std::u16string rate);

}  // namespace quorvane::converter

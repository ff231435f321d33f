#include "converter/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane::converter {
namespace {

class Conversions : public ::testing::Test {
  protected:
    Conversion Run(const ConversionRule& rule, std::u16string input) {
        return rule.Convert(evaluator, std::move(input));
    }
    testing::RecordingSink sink;
    Evaluator evaluator{sink, [] { return AngleUnit::Radians; }};
};

TEST_F(Conversions, RatioMultipliesTheEvaluatedInputByTheShownFactor) {
    const ConversionRule rule = ConversionRule::Ratio(u"1", u"100");
    EXPECT_EQ(rule.Caption(), u"1：100");
    struct Row {
        const char* name;
        std::u16string input, afterwards, value;
    };
    const Row rows[] = {
        {"a number", u"3", u"3", u"300"},
        {"an expression is replaced by its value", u"2*3", u"6", u"600"},
        {"an empty input becomes 0", u"", u"0", u"0"},
        {"a negative value", u"-1.5", u"-1.5", u"-150"},
    };
    for (const Row& row : rows) {
        const Conversion result = Run(rule, row.input);
        EXPECT_EQ(result.input, row.afterwards) << row.name;
        EXPECT_EQ(result.value, row.value) << row.name;
        EXPECT_FALSE(result.failure) << row.name;
    }
    // The factor is used as its 15 digits show it.
    EXPECT_EQ(ConversionRule::Ratio(u"3", u"1").Caption(), u"1：0.333333333333333");
    EXPECT_EQ(Run(ConversionRule::Ratio(u"3", u"1"), u"3").value, u"0.999999999999999");
}

TEST_F(Conversions, BadRatesAndInputsGiveTheFailureInsteadOfAValue) {
    struct Row {
        const char* name;
        std::u16string from, to, input;
        Failure failure;
        std::u16string caption;
    };
    const Row rows[] = {
        {"a zero rate to convert from", u"0", u"1", u"1", Failure::DivisionByZero, u"1：除数为零"},
        {"a rate that is not a number", u"1", u"abc", u"1", Failure::TypeMismatch,
         u"1：类型不匹配"},
        {"an infinite factor", u"1E-300", u"1E+300", u"1", Failure::Overflow, u"1：溢出"},
        {"a product that overflows", u"1", u"1E+300", u"1E+300", Failure::Overflow, u"1：1E+300"},
        {"an input that does not evaluate", u"1", u"2", u"5*", Failure::TypeMismatch, u"1：2"},
    };
    for (const Row& row : rows) {
        const ConversionRule rule = ConversionRule::Ratio(row.from, row.to);
        EXPECT_EQ(rule.Caption(), row.caption) << row.name;
        const Conversion result = Run(rule, row.input);
        EXPECT_EQ(result.value, u"") << row.name;
        EXPECT_EQ(result.failure, row.failure) << row.name;
    }
    // The evaluator has said why "5*" failed: the conversion adds nothing and keeps the text.
    const Conversion typo = Run(ConversionRule::Ratio(u"1", u"2"), u"5*");
    EXPECT_EQ(typo.input, u"5*");
    EXPECT_TRUE(typo.message.empty());
    EXPECT_EQ(Run(ConversionRule::Ratio(u"0", u"1"), u"1").message, u"除数为零");
}

TEST_F(Conversions, ATemperatureBelowAbsoluteZeroIsRefused) {
    struct Row {
        std::size_t from;
        std::u16string input;
    };
    const Row rows[] = {{0, u"-300"}, {0, u"-273.16"}, {1, u"-1E-09"}, {2, u"-460"}};
    for (const Row& row : rows) {
        for (std::size_t to = 0; to < 3; ++to) {
            const Conversion result = Run(ConversionRule::Temperature(row.from, to), row.input);
            EXPECT_EQ(result.value, u"") << ToUtf8(row.input);
            EXPECT_EQ(result.message, u"低于绝对零度！") << ToUtf8(row.input);
            EXPECT_EQ(result.input, row.input);
        }
    }
}

TEST_F(Conversions, TemperatureFormulasWithTheValueInPlaceOfA) {
    EXPECT_EQ(ConversionRule::Temperature(0, 2).Caption(), u"9/5*A+32");
    struct Row {
        std::size_t from, to;
        std::u16string input, value;
    };
    const Row rows[] = {
        {0, 2, u"100", u"212"},   {0, 2, u"-40", u"-40"},          {2, 0, u"32", u"0"},
        {0, 1, u"-273.15", u"0"}, {1, 2, u"0", u"-459.67"},        {2, 1, u"-459.67", u"0"},
        {0, 0, u"2*3", u"6"},     {1, 0, u"1E-05", u"-273.14999"},
    };
    for (const Row& row : rows) {
        const Conversion result = Run(ConversionRule::Temperature(row.from, row.to), row.input);
        EXPECT_EQ(result.value, row.value)
            << row.from << "->" << row.to << " " << ToUtf8(row.input);
        EXPECT_EQ(result.input, row.input);  // left as typed
    }
    const Conversion failed = Run(ConversionRule::Temperature(0, 2), u"");
    EXPECT_EQ(failed.failure, Failure::TypeMismatch);
    EXPECT_EQ(failed.value, u"");
}

TEST_F(Conversions, EveryTemperaturePairRoundTrips) {
    for (std::size_t from = 0; from < 3; ++from) {
        for (std::size_t to = 0; to < 3; ++to) {
            for (const std::u16string value : {u"100", u"36.6", u"0", u"1000.25"}) {
                const Conversion there = Run(ConversionRule::Temperature(from, to), value);
                ASSERT_FALSE(there.failure);
                const Conversion back = Run(ConversionRule::Temperature(to, from), there.value);
                // Results are 15-digit texts, so a value like 310.927777777778 K comes back
                // within the last digit only.
                const double expected = ParseNumber(value);
                EXPECT_NEAR(ParseNumber(back.value), expected, 1e-12 * (std::abs(expected) + 1))
                    << from << "->" << to << " " << ToUtf8(value);
            }
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

// The formulas run compiled where that gives what the text engine gives for the value written
// in without brackets: the same values and the same messages, overflow included.
TEST_F(Conversions, TemperatureFormulasAgreeWithTheTextWrittenOut) {
    for (std::size_t from = 0; from < 3; ++from) {
        for (std::size_t to = 0; to < 3; ++to) {
            for (const double a : {0.0, 1e-5, 3e-300, 36.6, 123456789.012345, 1e15,
                                   1.23456789012345e300, 1.7e308, -40.0}) {
                if (from == 1 && a < 0.0) continue;  // below absolute zero: refused first
                const std::u16string number = FormatDouble(a);
                std::u16string text(TemperatureFormula(from, to));
                for (std::size_t at = text.find(u'A'); at != std::u16string::npos;
                     at = text.find(u'A', at + number.size()))
                    text.replace(at, 1, number);
                testing::RecordingSink expectedSink;
                Evaluator reference{expectedSink, [] { return AngleUnit::Radians; }};
                const std::u16string expected = reference.EvaluateExpression(text);

                sink.messages.clear();
                const Conversion result = Run(ConversionRule::Temperature(from, to), number);
                const bool failed = expected == kNull || expected.empty();
                EXPECT_EQ(result.value, failed ? u"" : expected) << ToUtf8(text);
                EXPECT_EQ(sink.messages, expectedSink.messages) << ToUtf8(text);
            }
        }
    }
}

TEST_F(Conversions, ShippedTableKeepsTheExactDefinitions) {
    const std::optional<CoverTable> table = ReadTableFile(QUORVANE_SHIPPED_TABLE);
    ASSERT_TRUE(table);
    const auto position = [](const std::vector<std::u16string>& names, std::u16string_view name) {
        const auto found = std::find(names.begin(), names.end(), name);
        return static_cast<std::size_t>(found - names.begin());
    };
    struct Row {
        std::u16string category, from, to, value;
    };
    const Row rows[] = {
        {u"长度", u"英寸", u"米", u"0.0254"},
        {u"长度", u"英尺", u"厘米", u"30.48"},
        {u"长度", u"英里", u"千米", u"1.609344"},
        {u"长度", u"海里", u"米", u"1852"},
        {u"长度", u"里", u"米", u"500"},
        {u"长度", u"丈", u"尺", u"10"},
        {u"长度", u"尺", u"寸", u"10"},
        {u"面积", u"英亩", u"平方米", u"4046.8564224"},
        {u"面积", u"公顷", u"亩", u"15"},
        {u"面积", u"亩", u"平方米", u"666.666666666667"},
        {u"体积", u"美制加仑", u"升", u"3.785411784"},
        {u"体积", u"英制加仑", u"升", u"4.54609"},
        {u"质量", u"磅", u"千克", u"0.45359237"},
        {u"质量", u"盎司", u"克", u"28.349523125"},
        {u"质量", u"斤", u"千克", u"0.5"},
        {u"质量", u"斤", u"两", u"10"},
        {u"时间", u"天", u"秒", u"86400"},
        {u"速度", u"节", u"千米/小时", u"1.852"},
        {u"压强", u"标准大气压", u"帕", u"101325"},
        {u"能量", u"千瓦时", u"焦耳", u"3600000"},
        {u"能量", u"千卡", u"焦耳", u"4186.8"},
        {u"功率", u"公制马力", u"瓦", u"735.49875"},
        {u"数据存储", u"GiB", u"字节", u"1073741824"},
        {u"数据存储", u"字节", u"位", u"8"},
        {u"汇率", u"美元(2024-06-28)", u"人民币", u"7.1268"},
    };
    const std::vector<std::u16string> categories = CategoryNames(*table);
    for (const Row& row : rows) {
        const std::size_t p = position(categories, row.category);
        ASSERT_LT(p, categories.size()) << ToUtf8(row.category);
        const std::vector<std::u16string> units = UnitNames(*table, p);
        const std::size_t from = position(units, row.from), to = position(units, row.to);
        ASSERT_LT(from, units.size()) << ToUtf8(row.from);
        ASSERT_LT(to, units.size()) << ToUtf8(row.to);
        EXPECT_EQ(Run(RuleFor(*table, p, from, to), u"1").value, row.value)
            << ToUtf8(row.from) << " -> " << ToUtf8(row.to);
    }
}

TEST(ConverterTable, CategoryAndUnitListsAndRules) {
    CoverTable table{{{u"长度", {{u"米", u"1"}, {u"厘米", u"100"}}}, {u"空", {}}}};
    EXPECT_EQ(CategoryNames(table), (std::vector<std::u16string>{u"温度", u"长度", u"空"}));
    EXPECT_EQ(UnitNames(table, 0),
              (std::vector<std::u16string>{u"摄氏度", u"开尔文温度", u"华氏"}));
    EXPECT_EQ(UnitNames(table, 1), (std::vector<std::u16string>{u"米", u"厘米"}));
    EXPECT_TRUE(UnitNames(table, 2).empty());
    EXPECT_EQ(RuleFor(table, 1, 1, 0).Caption(), u"1：0.01");
    EXPECT_TRUE(RuleFor(table, 0, 1, 0).IsTemperature());
}

TEST(ConverterNewUnit, PromptsChecksAndStoredRates) {
    EXPECT_EQ(NamePrompt(u"长度"), u"请输入新长度名称");
    EXPECT_EQ(RatePrompt(u"长度", u"米", u"步"), u"请输入1米相当于多少步");
    EXPECT_EQ(RatePrompt(u"汇率", u"人民币", u"比索"), u"请输入1比索相当于多少人民币");

    EXPECT_TRUE(IsStorableName(u"英寸 (in)"));
    for (const std::u16string bad : {u"a\"b", u"a\nb", u"a\rb"})
        EXPECT_FALSE(IsStorableName(bad));

    EXPECT_EQ(StoredRate(u"长度", u"1.5"), u"1.5");
    EXPECT_EQ(StoredRate(u"长度", u"0"), u"0");
    EXPECT_EQ(StoredRate(u"汇率", u"8"), u"0.125");  // 1 new unit is 8 first units
    EXPECT_EQ(StoredRate(u"汇率", u"0"), std::nullopt);
    // The reciprocal keeps enough digits to give the answer back.
    EXPECT_EQ(ConversionRule::Ratio(*StoredRate(u"汇率", u"7.1268"), u"1").Caption(), u"1：7.1268");
    EXPECT_EQ(StoredRate(u"长度", u"NULL"), std::nullopt);

    CoverTable table{{{u"c", {}}}};
    for (std::size_t i = 0; i < kMaxCount; ++i)
        ASSERT_TRUE(AddUnit(table, 0, u"u", u"1"));
    EXPECT_FALSE(AddUnit(table, 0, u"one too many", u"1"));
    EXPECT_EQ(table.categories[0].units.size(), kMaxCount);
    EXPECT_TRUE(ParseCoverTable(WriteCoverTable(table)));
}

}  // namespace
}  // namespace quorvane::converter

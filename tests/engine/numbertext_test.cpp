#include "engine/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/evaluator.h"
#include "engine/utf.h"

namespace quorvane {
namespace {

TEST(FormatDouble, FifteenSignificantDigitsAndExponentSwitch) {
    const std::pair<double, const char*> cases[] = {
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {-1e-300, "-1E-300"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatDoubleUtf8(value), text) << value;
}

TEST(FormatDouble, SinglePrecisionUsesSevenDigits) {
    EXPECT_EQ(ToUtf8(FormatSingle(0.1f)), "0.1");
    EXPECT_EQ(ToUtf8(FormatSingle(1.0f / 3.0f)), "0.3333333");
    EXPECT_EQ(ToUtf8(FormatSingle(12345678.0f)), "1.234568E+07");
}

TEST(ParseNumber, AcceptsOnlyPlainDecimalShapes) {
    const std::pair<const char*, double> accepted[] = {
        {"5", 5.0},  {" 5 ", 5.0}, {"+5", 5.0},    {"-5", -5.0},   {"1.50", 1.5},   {".5", 0.5},
        {"5.", 5.0}, {"1E5", 1e5}, {"1e-5", 1e-5}, {"1E+05", 1e5}, {"-.5E1", -5.0}, {"1E-400", 0.0},
    };
    for (const auto& [text, value] : accepted) {
        const auto parsed = TryParseNumber(FromUtf8(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
    for (const char* text : {"", " ", ".", "E5", "1E", "1E+", "1.2.3", "1,000", "inf", "nan",
                             "0x10", "１２", "--5", "+-5", "5-", "1 2", "1E5.5"}) {
        EXPECT_FALSE(TryParseNumber(FromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(HasNumberShape(FromUtf8(text))) << text;
    }
}

TEST(ParseNumber, ReportsMismatchAndOverflow) {
    try {
        ParseNumber(u"abc");
        FAIL() << "no failure";
    } catch (const NumberFailure& f) {
        EXPECT_EQ(f.failure, Failure::TypeMismatch);
    }
    try {
        ParseNumber(u"1E400");
        FAIL() << "no failure";
    } catch (const NumberFailure& f) {
        EXPECT_EQ(f.failure, Failure::Overflow);
    }
}

TEST(RoundToInteger, HalvesToEvenThenRangeCheck) {
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_EQ(RoundToInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_THROW(RoundToInt16(32767.5), NumberFailure);
    EXPECT_THROW(RoundToInt32(2147483647.5), NumberFailure);
    EXPECT_THROW(RoundToInt32(std::nan("")), NumberFailure);
}

TEST(IsNumberText, AnswersAndRewritesCanonically) {
    struct Row {
        const char* text;
        const char* answer;
        const char* after;
    };
    const Row rows[] = {
        {"1.50", "Yes", "1.5"}, {"7", "Yes", "7"},        {"-5.0", "Yes", "-5"},
        {" 12 ", "Yes", "12"},  {"1E3", "Yes", "1000"},   {"5,", "No", "5,"},
        {".", "No", "."},       {"E", "No", "E"},         {"x", "No", "x"},
        {"$", "No", "$"},       {"(", "No", "("},         {"", "No", ""},
        {"1.5.", "No", "1.5."}, {"1E999", "No", "1E999"}, {"0.000", "Yes", "0"},
    };
    for (const Row& row : rows) {
        std::u16string value = FromUtf8(row.text);
        EXPECT_EQ(ToUtf8(IsNumberText(value)), row.answer) << row.text;
        EXPECT_EQ(ToUtf8(value), row.after) << row.text;
    }
}

TEST(Utf, RoundTripsChineseAndReplacesMalformedBytes) {
    const std::string text = "表达式错误！ 1+2 😀";
    EXPECT_EQ(ToUtf8(FromUtf8(text)), text);
    EXPECT_EQ(FromUtf8("a\xff"
                       "b"),
              u"a\uFFFDb");
}

}  // namespace
}  // namespace quorvane

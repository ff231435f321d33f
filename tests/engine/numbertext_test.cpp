#include "engine/numbertext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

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
        {"5.", 5.0}, {"1E5", 1e5}, {"1E-5", 1e-5}, {"1E+05", 1e5}, {"-.5E1", -5.0}, {"1E-400", 0.0},
    };
    for (const auto& [text, value] : accepted) {
        const auto parsed = TryParseNumber(FromUtf8(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
    for (const char* text : {"", " ", ".", "E5", "1E", "1E+", "1.2.3", "1,000", "inf", "nan",
                             "0x10", "１２", "--5", "+-5", "5-", "1 2", "1E5.5",
                             // The operand readers stop at "e", which also starts "ex".
                             "1e3", "1e-5", "2.5e+1"}) {
        EXPECT_FALSE(TryParseNumber(FromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(HasNumberShape(FromUtf8(text))) << text;
    }
}

// The evaluator reads a text held in two pieces with the table; the conversion reads one piece
// straight through. Both must draw the same line.
TEST(HasNumberShape, PiecewiseReaderAgrees) {
    const std::u16string alphabet = u"0123456789.E+- \te,x";
    std::mt19937 random(99);
    for (int round = 0; round < 100000; ++round) {
        std::u16string text;
        const std::size_t length = random() % 12;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        const std::size_t cut = length == 0 ? 0 : random() % (length + 1);
        NumberShapeReader reader;
        const bool pieces = reader.Read(std::u16string_view(text).substr(0, cut)) &&
                            reader.Read(std::u16string_view(text).substr(cut)) && reader.Complete();
        ASSERT_EQ(pieces, HasNumberShape(text)) << ToUtf8(text);
    }
}

TEST(ParseNumber, ReportsMismatchAndOverflow) {
    const std::pair<const char*, Failure> cases[] = {
        {"abc", Failure::TypeMismatch}, {"", Failure::TypeMismatch},
        {"1e3", Failure::TypeMismatch}, {"1E400", Failure::Overflow},
        {"-1E309", Failure::Overflow},
    };
    for (const auto& [text, failure] : cases) {
        std::optional<Failure> reported;
        try {
            ParseNumber(FromUtf8(text));
        } catch (const NumberFailure& f) {
            reported = f.failure;
        }
        EXPECT_EQ(reported, failure) << text;
    }
}

// Doubles of every kind: random bit patterns, short decimals, and values at the edges of the
// 15-digit rounding and of the plain form.
std::vector<double> SampleDoubles() {
    std::mt19937_64 random(2024);
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        const double decimal = static_cast<double>(random() % 2000001) / 1000.0 - 1000.0;
        values.push_back(decimal);
        values.push_back(decimal * std::pow(10.0, static_cast<int>(random() % 40) - 20));
    }
    // Exact ties at the 15th digit round to even.
    for (double tie :
         {100000000000000.5, 100000000000001.5, 12345678901234.25, 0.000123456789012345})
        values.push_back(tie);
    for (double edge : {999999999999999.5, 99999999999999.95, 0.00009999999999999995, 1e15, 1e-5,
                        0.1 + 0.2, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308}) {
        for (double value = edge, k = 0; k < 8; ++k, value = std::nextafter(value, 0.0)) {
            values.push_back(value);
            values.push_back(-value);
        }
    }
    return values;
}

TEST(FormatDouble, IsTheCFormatWithACapitalE) {
    for (double value : SampleDoubles()) {
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15)
                .ptr;
        std::string expected = value == 0.0 ? std::string("0") : std::string(buffer, end);
        std::replace(expected.begin(), expected.end(), 'e', 'E');
        ASSERT_EQ(FormatDoubleUtf8(value), expected) << std::hexfloat << value;
    }
}

TEST(ParseNumber, GivesWhatTheLibraryConversionGives) {
    for (double value : SampleDoubles()) {
        for (int digits : {17, 15, 7, 3}) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::scientific, digits)
                                 .ptr;
            double expected = 0.0;
            const bool inRange = std::from_chars(buffer, end, expected).ec == std::errc{};
            std::string text(buffer, end);
            std::replace(text.begin(), text.end(), 'e', 'E');
            const std::optional<double> parsed = TryParseNumber(FromUtf8(text));
            if (!inRange && std::fabs(value) > 1.0) {
                EXPECT_FALSE(parsed.has_value()) << text;  // overflow
                continue;
            }
            if (!inRange) expected = std::copysign(0.0, value);  // underflow reads as zero
            ASSERT_TRUE(parsed.has_value()) << text;
            ASSERT_EQ(std::signbit(*parsed), std::signbit(expected)) << text;
            ASSERT_EQ(*parsed, expected) << text;
        }
    }
}

// The evaluator leaves a group result that is one step's result as it is, without converting it
// again, as long as its text converts at all: the largest doubles are written as a number above
// the largest double.
// The written form is FormatNumber's plain form, and its value the reader's.
TEST(WrittenFormValue, IsTheValueOfExactlyThePlainWrittenTexts) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Full mantissas, and numbers of a few decimal digits.
        const double v = i % 2 == 0 ? std::ldexp(static_cast<double>(random() >> 11),
                                                 -static_cast<int>(random() % 110))
                                    : -static_cast<double>(random() % 100'000'000) /
                                          std::pow(10.0, static_cast<double>(random() % 14));
        const NumberText text = FormatNumber(v);
        const std::optional<double> value = WrittenFormValue(text.View());
        ASSERT_EQ(value.has_value(), text.View().find(u'E') == std::u16string_view::npos) << v;
        if (value) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*value),
                      std::bit_cast<std::uint64_t>(*TryParseNumber(text.View())))
                << v;
        }
    }
    for (const char* text : {"0", "0.0001", "-123.45", "123456789012345", "0.123456789012345"})
        EXPECT_EQ(WrittenFormValue(FromUtf8(text)), TryParseNumber(FromUtf8(text))) << text;
    for (const char* text : {"", "-", "-0", "0.50", "00.5", ".5", "5.", "+5", " 5", "0.00001",
                             "1234567890123456", "0.1234567890123456", "1E+15", "1.5.2", "0."})
        EXPECT_FALSE(WrittenFormValue(FromUtf8(text))) << text;
}

TEST(IsNumberText, CanonicalFormIsAFixedPoint) {
    for (double value : SampleDoubles()) {
        std::u16string text = FormatDouble(value);
        const std::u16string written = text;
        if (std::fabs(value) >= 1e308) continue;
        ASSERT_EQ(IsNumberText(text), kYes) << ToUtf8(written);
        ASSERT_EQ(text, written);
    }
    std::u16string largest = FormatDouble(std::numeric_limits<double>::max());
    EXPECT_EQ(ToUtf8(largest), "1.79769313486232E+308");
    EXPECT_EQ(IsNumberText(largest), kNo);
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
        {"1e3", "No", "1e3"},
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

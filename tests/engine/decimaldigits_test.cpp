#include "engine/decimaldigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane {
namespace {

TEST(DecimalDigits, ReadsTheDigitsAndTheScale) {
    struct Case {
        const char* text;
        bool negative;
        const char* digits;
        long exponent;
        long written;
    };
    const Case cases[] = {
        {"0", false, "", 0, 0},           {"-0.000", false, "", 0, 0},
        {"0E500", false, "", 0, 500},     {"  12.50\t", false, "125", -1, 0},
        {"-007", true, "7", 0, 0},        {"+.25", false, "25", -2, 0},
        {"3.", false, "3", 0, 0},         {"1200", false, "12", 2, 0},
        {"2.5E-3", false, "25", -4, -3},  {"-1e+10", true, "1", 10, 10},
        {"0.00100E2", false, "1", -1, 2}, {"1E100000", false, "1", 100000, 100000},
    };
    for (const Case& c : cases) {
        const std::optional<DecimalDigits> read = ReadDecimalDigits(FromUtf8(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read->negative, c.negative) << c.text;
        EXPECT_EQ(read->digits, c.digits) << c.text;
        EXPECT_EQ(read->exponent, c.exponent) << c.text;
        EXPECT_EQ(read->written, c.written) << c.text;
    }
}

TEST(DecimalDigits, RefusesOtherTexts) {
    for (const char* text : {"", " ", ".", "-", "+.", "1.2.3", "1E", "1E+", "E5", "1 2", "--1",
                             "1E5.5", "0x10", "1,5", "1E100001", "1E-100001", "inf", "1/2"}) {
        EXPECT_FALSE(ReadDecimalDigits(FromUtf8(text)).has_value()) << text;
    }
}

// The digits and scale stand for the same number as the text: written back as digits × 10^scale
// they read as the same double.
TEST(DecimalDigits, KeepsTheValueOfWhatTheEngineWrites) {
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-300, 300);
    for (int i = 0; i < 2000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, power(random));
        const std::u16string text = FormatDouble(value);
        const std::optional<DecimalDigits> read = ReadDecimalDigits(text);
        ASSERT_TRUE(read.has_value()) << ToUtf8(text);
        std::ostringstream back;
        back << (read->negative ? "-" : "") << (read->digits.empty() ? "0" : read->digits) << 'E'
             << read->exponent;
        EXPECT_EQ(TryParseNumber(FromUtf8(back.str())), TryParseNumber(text)) << ToUtf8(text);
    }
}

}  // namespace
}  // namespace quorvane

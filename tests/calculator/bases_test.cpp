#include "calculator/bases.h"

#include <gtest/gtest.h>

#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane::calculator {
namespace {

struct Row {
    const char* text;
    Base base;
    const char* expected;
    std::vector<std::string> messages;
};

using Conversion = std::u16string (*)(std::u16string_view, Base, MessageSink&);

template <std::size_t N>
void Check(Conversion convert, const Row (&rows)[N]) {
    for (const Row& row : rows) {
        testing::RecordingSink sink;
        EXPECT_EQ(ToUtf8(convert(FromUtf8(row.text), row.base, sink)), row.expected) << row.text;
        EXPECT_EQ(sink.messages, row.messages) << row.text;
    }
}

TEST(BaseToDecimal, ConvertsOrReports) {
    const Row rows[] = {
        {"FF", Base::Hexadecimal, "255", {}},
        {"FF,", Base::Hexadecimal, "255", {}},
        {"7.5", Base::Octal, "7", {}},
        {"011111111", Base::Binary, "255", {}},
        {"", Base::Binary, "0", {}},
        {"7FFFFFFF", Base::Hexadecimal, "2147483647", {}},
        // The program's own two's-complement texts read back as the negative numbers.
        {"80000000", Base::Hexadecimal, "-2147483648", {}},
        {"FFFFFFFF,", Base::Hexadecimal, "-1", {}},
        {"37777777777", Base::Octal, "-1", {}},
        {"11111111111111111111111111111110", Base::Binary, "-2", {}},
        {"100000000", Base::Hexadecimal, "", {"溢出"}},
        {"40000000000", Base::Octal, "", {"溢出"}},
        {"9", Base::Octal, "错误！", {"数据错误！"}},
        {"12", Base::Binary, "错误！", {"数据错误！"}},
        {"-3,", Base::Binary, "-3", {}},  // a negative binary result, written in decimal
        {"-2147483649", Base::Binary, "", {"溢出"}},
        {"-3", Base::Octal, "", {"类型不匹配"}},
        {"-1-1", Base::Binary, "", {"类型不匹配"}},
        {"ff", Base::Hexadecimal, "", {"类型不匹配"}},
        {"00000000000000000000000000000000000001", Base::Binary, "1", {}},
    };
    Check(BaseToDecimal, rows);
}

TEST(DecimalToBase, ConvertsOrReports) {
    const Row rows[] = {
        {"255", Base::Hexadecimal, "FF", {}},
        {"255,", Base::Hexadecimal, "FF", {}},
        {"-1", Base::Hexadecimal, "FFFFFFFF", {}},
        {"-1", Base::Octal, "37777777777", {}},
        {"2.5", Base::Hexadecimal, "2", {}},
        {"3.5", Base::Octal, "4", {}},
        {"255", Base::Binary, "011111111", {}},
        {"5", Base::Binary, "0101", {}},
        {"1", Base::Binary, "01", {}},
        {"0", Base::Binary, "0", {}},
        {"5.9", Base::Binary, "0101", {}},
        {"-5", Base::Binary, "-5", {}},
        {"2147483648", Base::Binary, "", {"溢出"}},
        {"2147483648", Base::Hexadecimal, "", {"溢出"}},
        {"错误！", Base::Hexadecimal, "错误", {}},
        {"", Base::Octal, "", {}},
        {"NULL", Base::Hexadecimal, "", {"类型不匹配"}},
    };
    Check(DecimalToBase, rows);
}

}  // namespace
}  // namespace quorvane::calculator

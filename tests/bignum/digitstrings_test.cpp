#include "bignum/digitstrings.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/utf.h"
#include "tests/bignum/oracle.h"
#include "tests/support/recordingsink.h"

namespace quorvane::bignum {
namespace {

using Routine = std::u16string (*)(std::u16string_view, std::u16string_view, MessageSink&);

struct Case {
    const char* a;
    const char* b;
    const char* expected;
    std::vector<std::string> messages;
};

void Check(Routine routine, const char* name, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        testing::RecordingSink sink;
        EXPECT_EQ(ToUtf8(routine(FromUtf8(c.a), FromUtf8(c.b), sink)), c.expected)
            << name << "(\"" << c.a << "\", \"" << c.b << "\")";
        EXPECT_EQ(sink.messages, c.messages) << name << "(\"" << c.a << "\", \"" << c.b << "\")";
    }
}

const std::vector<std::string> kNotADigit = {"类型不匹配"};

TEST(DigitStrings, Add) {
    Check(AddDigitStrings, "add",
          {{"999", "1", "1000", {}},
           {"5", "95", "100", {}},
           {"007", "1", "008", {}},
           {"", "", "", {}},
           {"", "12", "12", {}},
           {"ab1", "7", "ab8", {}},  // the untouched high part is copied as it stands
           {"ab5", "7", "NULL", kNotADigit},
           {"12", "3x", "NULL", kNotADigit},
           {"99999999999999999999", "1", "100000000000000000000", {}}});
}

TEST(DigitStrings, Subtract) {
    Check(SubtractDigitStrings, "sub",
          {{"100", "1", "99", {}},
           {"1", "100", "-99", {}},
           {"123", "123", "000", {}},
           {"5", "5", "0", {}},
           {"12", "", "12", {}},
           {"", "12", "-12", {}},
           {"001", "5", "-4", {}},  // leading zeros: the values decide
           {"5", "001", "4", {}},
           {"0500", "7", "493", {}},
           {"12a", "1", "NULL", kNotADigit},
           {"1000000000000000000000", "1", "999999999999999999999", {}}});
}

TEST(DigitStrings, Multiply) {
    Check(
        MultiplyDigitStrings, "mul",
        {{"123", "0", "000", {}},
         {"0", "123", "000", {}},
         {"", "123", "0", {}},
         {"", "abc", "0", {}},  // an empty operand is never read past
         {"99", "99", "9801", {}},
         {"007", "2", "014", {}},
         {"12", "1x", "NULL", kNotADigit},
         {"123456789123456789", "987654321987654321", "121932631356500531347203169112635269", {}}});
}

TEST(DigitStrings, Divide) {
    Check(DivideDigitStrings, "div",
          {{"17", "5", "3,2", {}},
           {"1005", "5", "201,0", {}},
           {"100", "1", "100,0", {}},
           {"3", "5", "0,3", {}},
           {"5", "5", "1,0", {}},
           {"05", "7", ",5", {}},
           {"7", "0", "NULL", {"除数为零"}},
           {"12345678901", "1234567890", "NULL", {"除数过大！"}},
           {"abc", "1234567890", "NULL", {"除数过大！"}},  // before any other check
           {"2147483649", "214748365", "NULL", {"溢出"}},
           {"21474836399", "214748364", "99,214748363", {}},
           {"12a", "5", "NULL", kNotADigit},
           {"123", "x", "NULL", kNotADigit},
           {"", "", "NULL", kNotADigit},
           {"17", "-5", "NULL", kNotADigit},  // the divisor is a digit string too
           {"123456", "8.318", "NULL", kNotADigit},
           // The divisor is checked before the smaller-dividend answer.
           {"100", "8.318", "NULL", kNotADigit},
           {"100", "8x3", "NULL", kNotADigit},
           {"", "5", "0,", {}},
           {"0010", "005", "2,0", {}}});
}

// Texts of digits with leading zeros, empty texts, zeros, now and then a letter, and very
// unequal lengths.
std::u16string RandomOperand(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(random);
    if (k == 0) return u"";
    std::size_t length = std::uniform_int_distribution<std::size_t>(1, k < 4 ? 4 : 800)(random);
    std::u16string text;
    std::uniform_int_distribution<int> digit(0, 9);
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char16_t>(u'0' + digit(random)));
    if (k == 1) std::fill(text.begin(), text.end(), u'0');
    if (k == 2) text.insert(0, std::u16string(3, u'0'));
    if (k == 3 && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        text[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] = u'x';
    }
    return text;
}

TEST(DigitStrings, MultiplyAgreesWithTheSchoolbookLoop) {
    std::mt19937 random(20261224);
    for (int round = 0; round < 400; ++round) {
        const std::u16string a = RandomOperand(random), b = RandomOperand(random);
        testing::RecordingSink sink;
        const std::u16string fast = MultiplyDigitStrings(a, b, sink);
        const auto literal = testing::LiteralMultiply(a, b);
        if (literal) {
            ASSERT_EQ(ToUtf8(fast), ToUtf8(*literal)) << ToUtf8(a) << " * " << ToUtf8(b);
            EXPECT_TRUE(sink.messages.empty());
        } else {
            EXPECT_EQ(fast, kNull) << ToUtf8(a) << " * " << ToUtf8(b);
            EXPECT_EQ(sink.messages, kNotADigit);
        }
    }
}

TEST(DigitStrings, LongProductsAgreeWithTheSchoolbookLoop) {
    // Thousands of digits, balanced and not, with and without leading zeros.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> digit(0, 9);
    auto number = [&](std::size_t length, bool leadingZeros) {
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char16_t>(u'0' + digit(random)));
        if (leadingZeros) text.insert(0, u"000");
        return text;
    };
    std::uniform_int_distribution<std::size_t> length(1100, 3200);
    for (int round = 0; round < 16; ++round) {
        const std::u16string a = number(length(random), round % 3 == 0);
        const std::u16string b = number(round % 4 == 0 ? 40 : length(random), round % 5 == 0);
        testing::RecordingSink sink;
        ASSERT_EQ(ToUtf8(MultiplyDigitStrings(a, b, sink)), ToUtf8(*testing::LiteralMultiply(a, b)))
            << "lengths " << a.size() << " and " << b.size();
    }
}

TEST(DigitStrings, AddAgreesWithTheLiteralLoop) {
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const std::u16string a = RandomOperand(random), b = RandomOperand(random);
        testing::RecordingSink sink;
        const std::u16string fast = AddDigitStrings(a, b, sink);
        const auto literal = testing::LiteralAdd(a, b);
        EXPECT_EQ(ToUtf8(fast), literal ? ToUtf8(*literal) : "NULL")
            << ToUtf8(a) << " + " << ToUtf8(b);
    }
}

TEST(DigitStrings, DivideAgreesWithTheLiteralLongDivision) {
    // Divisors small and large (the overflow near 214748364 and above), zero, and with leading
    // zeros; dividends as for the products.
    std::mt19937 random(17);
    const std::u16string divisors[] = {u"1",         u"7",         u"0",         u"10",
                                       u"123456789", u"214748364", u"214748365", u"999999999",
                                       u"0007",      u"000000000", u"99"};
    for (int round = 0; round < 600; ++round) {
        const std::u16string a = RandomOperand(random);
        const std::u16string& b = divisors[round % std::size(divisors)];
        testing::RecordingSink sink;
        const std::u16string fast = DivideDigitStrings(a, b, sink);
        const auto literal = testing::LiteralDivide(a, b);
        EXPECT_EQ(ToUtf8(fast), literal ? ToUtf8(*literal) : "NULL")
            << ToUtf8(a) << " / " << ToUtf8(b);
        EXPECT_EQ(sink.messages.empty(), literal.has_value()) << ToUtf8(a) << " / " << ToUtf8(b);
    }
}

TEST(DigitStrings, LargeProductsAndQuotientsAreExact) {
    // (10^n - 1)^2 = 10^2n - 2*10^n + 1: "9...980...01".
    const std::size_t n = 5000;
    const std::u16string nines(n, u'9');
    testing::RecordingSink sink;
    const std::u16string square = MultiplyDigitStrings(nines, nines, sink);
    EXPECT_EQ(square, std::u16string(n - 1, u'9') + u"8" + std::u16string(n - 1, u'0') + u"1");
    // Dividing it by a nine-digit divisor and multiplying back gives it again.
    const std::u16string quotient = DivideDigitStrings(square, u"123456789", sink);
    const std::size_t comma = quotient.find(u',');
    ASSERT_NE(comma, std::u16string::npos);
    const std::u16string back =
        AddDigitStrings(MultiplyDigitStrings(quotient.substr(0, comma), u"123456789", sink),
                        quotient.substr(comma + 1), sink);
    EXPECT_EQ(back, square);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(DigitStrings, MillionDigitProductAgreesWithTheSchoolbookProductAtSampledPositions) {
    constexpr std::size_t n = 1'000'000;
    std::mt19937 random(1000000);
    std::uniform_int_distribution<int> digit(0, 9);
    auto number = [&] {
        std::u16string text(n, u'0');
        for (char16_t& c : text)
            c = static_cast<char16_t>(u'0' + digit(random));
        text.front() = u'7';
        return text;
    };
    const std::u16string a = number(), b = number();
    testing::RecordingSink sink;
    const std::u16string product = MultiplyDigitStrings(a, b, sink);
    ASSERT_EQ(product.size(), 2 * n - 1 + (product.size() == 2 * n ? 1 : 0));

    // The low digits: the schoolbook loop itself on the operands' low digits.
    constexpr std::size_t kLow = 1500;
    const std::u16string low = *testing::LiteralMultiply(a.substr(n - kLow), b.substr(n - kLow));
    EXPECT_EQ(ToUtf8(product.substr(product.size() - kLow)), ToUtf8(low.substr(low.size() - kLow)));

    // Elsewhere the schoolbook columns: digit p of the product is the column sum at p plus the
    // carry into it, and the carry follows from the 20 columns below p up to a rounding that
    // the remaining columns (each below 81 * n) cannot change unless it sits within 10^7 of
    // the next integer.
    std::vector<std::uint8_t> da(n), db(n);  // from the right
    for (std::size_t i = 0; i < n; ++i) {
        da[i] = static_cast<std::uint8_t>(a[n - 1 - i] - u'0');
        db[i] = static_cast<std::uint8_t>(b[n - 1 - i] - u'0');
    }
    auto column = [&](std::size_t q) {
        std::uint64_t sum = 0;
        const std::size_t first = q >= n ? q - n + 1 : 0, last = std::min(q, n - 1);
        for (std::size_t i = first; i <= last; ++i)
            sum += static_cast<std::uint64_t>(da[i]) * db[q - i];
        return sum;
    };
    __extension__ typedef unsigned __int128 u128;
    constexpr int kBelow = 20;
    u128 tenToBelow = 1;
    for (int i = 0; i < kBelow; ++i)
        tenToBelow *= 10;
    std::vector<std::size_t> positions = {kLow + 7,          n - 1, n, n + 1, 2 * n - 3, 2 * n - 2,
                                          product.size() - 1};
    std::uniform_int_distribution<std::size_t> anywhere(kLow, 2 * n - 2);
    for (int i = 0; i < 8; ++i)
        positions.push_back(anywhere(random));
    int checked = 0;
    for (std::size_t p : positions) {
        u128 below = 0;  // the columns p - 20 .. p - 1 in units of 10^(p - 20)
        for (std::size_t q = p; q-- > p - kBelow;)
            below = below * 10 + column(q);
        if (below % tenToBelow >= tenToBelow - 10'000'000) continue;
        const auto carry = static_cast<std::uint64_t>(below / tenToBelow);
        const auto expected = static_cast<char16_t>(u'0' + (column(p) + carry) % 10);
        EXPECT_EQ(product[product.size() - 1 - p], expected) << "digit position " << p;
        ++checked;
    }
    EXPECT_GE(checked, 12);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace quorvane::bignum

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "statistics/exactdecimal.h"
#include "statistics/portableinteger.h"
#include "statistics/statisticsrules.h"
#include "statistics/summary.h"
#include "tests/support/recordingsink.h"

#if QUORVANE_STATISTICS_GMP
#include "statistics/gmpinteger.h"
#endif

namespace quorvane::statistics {
namespace {

Scaled Decimal(const char* text) {
    const std::optional<DecimalText> decimal = ReadDecimal(FromUtf8(text));
    EXPECT_TRUE(decimal.has_value()) << text;
    return decimal ? Scaled::FromDecimal(*decimal) : Scaled{};
}

std::string Written(std::optional<double> value) {
    return value ? FormatDoubleUtf8(*value) : "none";
}

TEST(ExactDecimal, ReadsNumberTextsExactly) {
    struct Row {
        const char* text;
        bool negative;
        const char* digits;
        int exponent;
    };
    const Row rows[] = {
        {"1000000.2", false, "10000002", -1},
        {"-0.0500", true, "5", -2},
        {"1.5E+300", false, "15", 299},
        {" +12e-3 ", false, "12", -3},
        {"0.000", false, "", 0},
        {"-0", false, "", 0},
        {"120", false, "12", 1},
        {".5", false, "5", -1},
    };
    for (const Row& row : rows) {
        const std::optional<DecimalText> decimal = ReadDecimal(FromUtf8(row.text));
        ASSERT_TRUE(decimal.has_value()) << row.text;
        EXPECT_EQ(decimal->negative, row.negative) << row.text;
        EXPECT_EQ(decimal->digits, row.digits) << row.text;
        EXPECT_EQ(decimal->exponent, row.exponent) << row.text;
    }
    for (const char* bad :
         {"", "-", ".", "1.2.3", "1E", "1E+", "abc", "1,5", "1E999999", "2x2", "1E-402", "1E+400"})
        EXPECT_FALSE(ReadDecimal(FromUtf8(bad)).has_value()) << bad;
}

TEST(ExactDecimal, ComparesAsNumbers) {
    const char* ascending[] = {"-1E+10", "-2.5", "-2.25", "-0.001", "0",  "1E-300",
                               "0.0011", "1.5",  "1.55",  "2",      "10", "1E+300"};
    for (const char* a : ascending) {
        for (const char* b : ascending) {
            const int expected = std::string_view(a) == b ? 0 : -2;
            const int order = CompareDecimals(*ReadDecimal(FromUtf8(a)), *ReadDecimal(FromUtf8(b)));
            if (expected == 0) {
                EXPECT_EQ(order, 0) << a << " " << b;
            }
        }
    }
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(CompareDecimals(*ReadDecimal(FromUtf8(ascending[i])),
                                  *ReadDecimal(FromUtf8(ascending[i + 1]))),
                  0)
            << ascending[i];
        EXPECT_GT(CompareDecimals(*ReadDecimal(FromUtf8(ascending[i + 1])),
                                  *ReadDecimal(FromUtf8(ascending[i]))),
                  0)
            << ascending[i];
    }
    EXPECT_EQ(CompareDecimals(*ReadDecimal(u"1.50"), *ReadDecimal(u"1.5")), 0);
    EXPECT_EQ(CompareDecimals(*ReadDecimal(u"15E-1"), *ReadDecimal(u"1.5")), 0);
}

TEST(ExactDecimal, QuotientsAndRootsRoundOnceToFifteenDigits) {
    struct Row {
        const char* numerator;
        const char* denominator;
        const char* quotient;
        const char* root;
    };
    const Row rows[] = {
        {"2", "1", "2", "1.4142135623731"},
        {"1", "3", "0.333333333333333", "0.577350269189626"},
        {"-2", "3", "-0.666666666666667", "none"},
        {"10", "1001", "0.00999000999000999", "0.0999500374687773"},
        // Halves go to the even digit: 1.000000000000005 and 1.000000000000015.
        {"1.000000000000005", "1", "1", "1.00000000000000"},
        {"1.000000000000015", "1", "1.00000000000002", "1.00000000000001"},
        {"2.25", "1", "2.25", "1.5"},
        {"1E-300", "7", "1.42857142857143E-301", "3.77964473009227E-151"},
        {"9.99999999999999E+300", "1E-10", "none", "3.16227766016838E+155"},
        {"0", "5", "0", "0"},
        {"5", "0", "none", "none"},
    };
    for (const Row& row : rows) {
        const Scaled n = Decimal(row.numerator), d = Decimal(row.denominator);
        EXPECT_EQ(Written(RoundedQuotient(n, d)), row.quotient) << row.numerator;
        std::string root = row.root;
        if (root == "1.00000000000000") root = "1";
        EXPECT_EQ(Written(RoundedSquareRoot(n, d)), root) << row.numerator;
    }
}

// A double quotient of small integers is correctly rounded, so its 15 digits are the exact
// quotient's unless the exact value sits within the double's half unit of a half of the 15th
// digit.
TEST(ExactDecimal, QuotientsAgreeWithDoubleDivisionAwayFromHalves) {
    std::mt19937_64 random(31);
    std::uniform_int_distribution<std::int64_t> numbers(-(1 << 26), 1 << 26);
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t p = numbers(random), q = numbers(random);
        if (q == 0) continue;
        const double quotient = static_cast<double>(p) / static_cast<double>(q);
        char seventeen[40];
        std::snprintf(seventeen, sizeof seventeen, "%.16e", std::fabs(quotient));
        // The 16th and 17th digits, within a double's half unit of a half.
        const int tail = std::stoi(std::string(seventeen).substr(16, 2));
        if (tail >= 44 && tail <= 56) continue;
        EXPECT_EQ(Written(RoundedQuotient(Scaled::FromInteger(p), Scaled::FromInteger(q))),
                  FormatDoubleUtf8(quotient))
            << p << "/" << q;
    }
    // Squares' roots are exact.
    std::uniform_int_distribution<std::int64_t> roots(1, 999999999999999);
    for (int i = 0; i < 200; ++i) {
        const std::int64_t m = roots(random);
        const Scaled square = Scaled::FromInteger(m) * Scaled::FromInteger(m);
        EXPECT_EQ(Written(RoundedSquareRoot(square, Scaled::FromInteger(1))),
                  FormatDoubleUtf8(static_cast<double>(m)));
    }
}

TEST(PortableInteger, SumsProductsAndPowersAgreeWithIdentities) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> small(-1000000000000, 1000000000000);
    auto big = [&] {
        PortableInteger value = PortableInteger::FromInt64(small(random));
        value.MultiplyByPowerOfTen(static_cast<unsigned>(random() % 40));
        value += PortableInteger::FromInt64(small(random));
        return value;
    };
    for (int i = 0; i < 300; ++i) {
        const PortableInteger a = big(), b = big(), c = big();
        EXPECT_EQ(Compare((a + b) - b, a), 0);
        EXPECT_EQ(Compare((a * b) * c, a * (b * c)), 0);
        EXPECT_EQ(Compare((a + b) * c, a * c + b * c), 0);
        EXPECT_EQ(Compare(a - a, PortableInteger{}), 0);
        EXPECT_EQ((a - b).Sign(), Compare(a, b));
        PortableInteger product = c;
        product.AddProduct(a, b);
        product.SubtractProduct(b, a);
        EXPECT_EQ(Compare(product, c), 0);
    }
    EXPECT_EQ(Compare(PortableInteger::FromDigits("123456789012345678901234567890"),
                      [] {
                          PortableInteger x = PortableInteger::FromInt64(1234567890123456789);
                          x.MultiplyByPowerOfTen(11);
                          x += PortableInteger::FromInt64(1234567890);
                          return x;
                      }()),
              0);
    EXPECT_EQ(PortableInteger::FromInt64(INT64_MIN).BitLength(), 64U);
    EXPECT_EQ(PortableInteger::FromDigits("").Sign(), 0);
}

#if QUORVANE_STATISTICS_GMP
// The portable integers stand in for GMP's where there is none: both give the same answers.
TEST(PortableInteger, AgreesWithGmp) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> values(INT64_MIN, INT64_MAX);
    for (int i = 0; i < 500; ++i) {
        const std::int64_t x = values(random), y = values(random);
        const unsigned shift = static_cast<unsigned>(random() % 30);
        PortableInteger a = PortableInteger::FromInt64(x), b = PortableInteger::FromInt64(y);
        GmpInteger ga = GmpInteger::FromInt64(x), gb = GmpInteger::FromInt64(y);
        a.MultiplyByPowerOfTen(shift);
        ga.MultiplyByPowerOfTen(shift);
        const PortableInteger products[] = {a * b, a + b, a - b, a * a - b * b};
        const GmpInteger gmpProducts[] = {ga * gb, ga + gb, ga - gb, ga * ga - gb * gb};
        for (std::size_t k = 0; k < std::size(products); ++k) {
            EXPECT_EQ(products[k].Sign(), gmpProducts[k].Sign());
            EXPECT_EQ(products[k].BitLength(), gmpProducts[k].BitLength());
        }
        EXPECT_EQ(Compare(a, b), Compare(ga, gb));
        EXPECT_EQ(Compare(a * b, a * a), Compare(ga * gb, ga * ga));
    }
}
#endif

class ExactStatistics : public ::testing::Test {
  protected:
    std::vector<std::string> Lines(const std::vector<std::string>& entries) {
        std::vector<std::u16string> texts;
        texts.reserve(entries.size());
        for (const std::string& entry : entries)
            texts.push_back(FromUtf8(entry));
        std::vector<std::string> lines;
        for (const std::u16string& line : ResultLines(evaluator, texts))
            lines.push_back(ToUtf8(line));
        return lines;
    }
    std::vector<std::string> More(const std::vector<std::string>& entries) {
        std::vector<std::u16string> texts;
        texts.reserve(entries.size());
        for (const std::string& entry : entries)
            texts.push_back(FromUtf8(entry));
        std::vector<std::string> lines;
        for (const std::u16string& line : OrderLines(texts))
            lines.push_back(ToUtf8(line));
        return lines;
    }

    testing::RecordingSink sink;
    Evaluator evaluator{sink, [] { return AngleUnit::Radians; }};
};

// One value, then two others alternating: the shape of the certified datasets of univariate
// statistics, far from zero.
std::vector<std::string> Offset(const std::string& first, const std::string& low,
                                const std::string& high, int pairs) {
    std::vector<std::string> entries{first};
    for (int i = 0; i < pairs; ++i) {
        entries.push_back(low);
        entries.push_back(high);
    }
    return entries;
}

TEST_F(ExactStatistics, DataFarFromZeroKeepTheirSpread) {
    struct Row {
        const char* name;
        std::vector<std::string> entries;
        std::vector<std::string> lastFour;
    };
    const Row rows[] = {
        {"three values around 10000002",
         {"10000001", "10000003", "10000002"},
         {"平均值：10000002", "方差：0.666666666666667", "标准偏差一：0.816496580927726",
          "标准偏差二：1"}},
        {"1001 values around 1000000.2",
         Offset("1000000.2", "1000000.1", "1000000.3", 500),
         {"平均值：1000000.2", "方差：0.00999000999000999", "标准偏差一：0.0999500374687773",
          "标准偏差二：0.1"}},
        {"1001 values around 10000000.2",
         Offset("10000000.2", "10000000.1", "10000000.3", 500),
         {"平均值：10000000.2", "方差：0.00999000999000999", "标准偏差一：0.0999500374687773",
          "标准偏差二：0.1"}},
        {"the example",
         {"2", "4", "4", "4", "5", "5", "7", "9"},
         {"平均值：5", "方差：4", "标准偏差一：2", "标准偏差二：2.1380899352994"}},
        // The exact value rounds up where the 15-digit steps gave 2747.80835555555.
        {"rounded once",
         {"-64.78", "-23.38", "61.18"},
         {"平均值：-8.99333333333333", "方差：2747.80835555556", "标准偏差一：52.4195417335516",
          "标准偏差二：64.2005648988647"}},
        // A cell's digits beyond the 15th count.
        {"long cells",
         {"0.10000000000000001", "0.1"},
         {"平均值：0.1", "方差：2.5E-35", "标准偏差一：5E-18", "标准偏差二：7.07106781186548E-18"}},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> lines = Lines(row.entries);
        ASSERT_EQ(lines.size(), 7U) << row.name;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), row.lastFour)
            << row.name;
    }
    EXPECT_TRUE(sink.messages.empty());
    // Beyond any double the entry counts as the engine writes it, here 0.
    EXPECT_EQ(Lines({"1E-500", "1"})[4], "方差：0.25");
}

// The deviations against the two-pass formula on data near zero, where it loses nothing.
TEST_F(ExactStatistics, DeviationsAgreeWithTheTwoPassFormulaNearZero) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> cents(-100000, 100000);
    for (int trial = 0; trial < 50; ++trial) {
        ExactMoments moments;
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            const int value = cents(random);
            values.push_back(value / 100.0);
            moments.Add(FromUtf8(std::to_string(value) + "E-2"));
        }
        double mean = 0;
        for (double v : values)
            mean += v;
        mean /= static_cast<double>(values.size());
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        const double variance = squares / static_cast<double>(values.size());
        const ExactMoments::Spread spread = moments.Deviations();
        ASSERT_TRUE(spread.variance && spread.deviationOne && spread.deviationTwo);
        EXPECT_NEAR(*spread.variance, variance, variance * 1E-13);
        EXPECT_NEAR(*spread.deviationOne, std::sqrt(variance), std::sqrt(variance) * 1E-13);
        EXPECT_NEAR(*spread.deviationTwo, std::sqrt(squares / 19), std::sqrt(squares / 19) * 1E-13);
    }
}

TEST_F(ExactStatistics, SecondGroupForOddEvenAndRepeatedData) {
    struct Row {
        const char* name;
        std::vector<std::string> entries;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"odd: the middle value in neither half",
         {"9", "1", "7", "3", "5"},
         {"最小值：1", "最大值：9", "极差：8", "中位数：5", "下四分位数：2", "上四分位数：8",
          "众数：无"}},
        {"even",
         {"2", "4", "4", "4", "5", "5", "7", "9"},
         {"最小值：2", "最大值：9", "极差：7", "中位数：4.5", "下四分位数：4", "上四分位数：6",
          "众数：4"}},
        {"two modes compared as numbers",
         {"1.50", "2", "1.5", "-3", "2", "0.1"},
         {"最小值：-3", "最大值：2", "极差：5", "中位数：1.5", "下四分位数：0.1", "上四分位数：2",
          "众数：1.5、2"}},
        {"one value",
         {"3.5"},
         {"最小值：3.5", "最大值：3.5", "极差：0", "中位数：3.5", "下四分位数：3.5",
          "上四分位数：3.5", "众数：无"}},
        {"every value twice",
         {"1", "1", "2", "2"},
         {"最小值：1", "最大值：2", "极差：1", "中位数：1.5", "下四分位数：1", "上四分位数：2",
          "众数：1、2"}},
        {"exact halves far from zero",
         {"1000000.1", "1000000.2", "10000000000000.3", "7"},
         {"最小值：7", "最大值：10000000000000.3", "极差：9999999999993.3", "中位数：1000000.15",
          "下四分位数：500003.55", "上四分位数：5000000500000.25", "众数：无"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(More(row.entries), row.lines) << row.name;
    EXPECT_TRUE(More({}).empty());
}

TEST_F(ExactStatistics, RunningResultsKeepTheSecondGroupOnlyWhenAsked) {
    RunningResults seven(evaluator);
    RunningResults both(evaluator, kChunkLength, Groups::Both);
    for (const char16_t* entry : {u"3", u"1", u"2"}) {
        seven.Add(entry);
        both.Add(entry);
    }
    EXPECT_TRUE(seven.MoreLines().empty());
    ASSERT_EQ(both.MoreLines().size(), 7U);
    EXPECT_EQ(ToUtf8(both.MoreLines()[3]), "中位数：2");
    EXPECT_EQ(seven.Lines(), both.Lines());
}

}  // namespace
}  // namespace quorvane::statistics

namespace quorvane::statistics {
namespace {

// The running totals against the evaluator itself: the sum and square texts of the whole list
// reduced by EvaluateExpression give the same texts and the same messages, for random lists of
// every kind of entry (negative, tiny, huge, in exponent form, squares that overflow).
TEST(RunningTotals, AgreeWithTheEvaluatorOnTheWholeText) {
    std::mt19937 random(28);
    std::uniform_int_distribution<int> kind(0, 9), digits(0, 999999), exponent(-30, 30);
    auto entry = [&]() -> std::string {
        const int k = kind(random);
        const std::string mantissa = std::to_string(digits(random));
        switch (k) {
            case 0:
                return "-" + mantissa + ".25";
            case 1:
                return "0.000" + mantissa;
            case 2:
                return mantissa + "E" + std::to_string(exponent(random));  // exponent form
            case 3:
                return kind(random) == 0 ? "1E+160" : mantissa;  // its square overflows
            case 4:
                return "123456789012." + mantissa;
            default:
                return std::to_string(digits(random) - 500000) + "." + std::to_string(kind(random));
        }
    };
    // Short entries whose sums stay exact in 15 digits for a while, cancel, and grow past them.
    const char* shortOnes[] = {
        "99999999999999.9", "-99999999999999.8", "0.01", "123.45",   "-0.5",
        "31622776",         "31622777",          "-7",   "0.000001", "4503599627.37"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(shortOnes) - 1);
    for (int trial = 0; trial < 600; ++trial) {
        const int count = 1 + trial % 40;
        std::vector<std::u16string> entries;
        entries.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            entries.push_back(FromUtf8(trial % 2 == 0 ? entry() : shortOnes[pick(random)]));

        testing::RecordingSink runningSink, textSink;
        Evaluator runningEvaluator{runningSink, [] { return AngleUnit::Radians; }};
        Evaluator textEvaluator{textSink, [] { return AngleUnit::Radians; }};
        RunningResults running(runningEvaluator);
        for (const std::u16string& e : entries)
            running.Add(e);
        const std::u16string sum = running.Sum(Term::Value);
        const std::u16string squares = running.Sum(Term::Square);

        std::u16string sumText, squareText;
        std::vector<std::u16string> written;
        for (const std::u16string& e : entries) {
            const std::u16string number = NumberText(e);
            written.push_back(number);
            if (!sumText.empty()) sumText += u'+';
            sumText += number;
            if (!squareText.empty()) squareText += u'+';
            squareText += number.starts_with(u'-') ? number.substr(1) : number;
            squareText += u"x2";
        }
        EXPECT_EQ(ToUtf8(sum), ToUtf8(textEvaluator.EvaluateExpression(sumText)))
            << ToUtf8(sumText);
        EXPECT_EQ(ToUtf8(squares), ToUtf8(textEvaluator.EvaluateExpression(squareText)))
            << ToUtf8(squareText);
        EXPECT_EQ(runningSink.messages, textSink.messages) << ToUtf8(squareText);
        // The chunked texts agree too.
        EXPECT_EQ(ToUtf8(sum), ToUtf8(EvaluateSum(textEvaluator, written, Term::Value, 64)));
    }
}

// The 128-bit sums of short entries against the exact sums alone, over entries of every scale
// (which move the 128-bit sums to finer scales, or into the exact sums) and of 18 digits.
TEST(RunningTotals, ShortEntriesSummedIn128BitsAsExactlyAsTheLongWay) {
    std::mt19937_64 random(128);
    std::uniform_int_distribution<int> scale(0, 19), length(1, 18);
    for (int trial = 0; trial < 200; ++trial) {
        ExactMoments fast, slow;
        for (int i = 0; i < 30; ++i) {
            std::string digits;
            const int n = length(random);
            for (int k = 0; k < n; ++k)
                digits += static_cast<char>('0' + random() % 10);
            const int point = scale(random);
            std::string text = random() % 2 == 0 ? "-" : "";
            if (point < n) {
                text += digits.substr(0, static_cast<std::size_t>(n - point)) + "." +
                        digits.substr(static_cast<std::size_t>(n - point));
            } else {
                text += "0." + std::string(static_cast<std::size_t>(point - n), '0') + digits;
            }
            ASSERT_TRUE(fast.Add(FromUtf8(text))) << text;
            slow.Add(*ReadDecimal(FromUtf8(text)));
        }
        const ExactMoments::Spread a = fast.Deviations(), b = slow.Deviations();
        EXPECT_EQ(Written(a.variance), Written(b.variance));
        EXPECT_EQ(Written(a.deviationOne), Written(b.deviationOne));
        EXPECT_EQ(Written(a.deviationTwo), Written(b.deviationTwo));
    }
}

}  // namespace
}  // namespace quorvane::statistics

#include "bignum/powers.h"

#include <gtest/gtest.h>

#include "bignum/digitstrings.h"
#include "engine/utf.h"
#include "tests/bignum/oracle.h"
#include "tests/support/recordingsink.h"

namespace quorvane::bignum {
namespace {

bool Always(int, int) {
    return true;
}

std::u16string LiteralPower(const std::u16string& base, int exponent) {
    std::u16string result = u"1";
    for (int k = 1; k <= exponent; ++k)
        result = *testing::LiteralMultiply(result, base);
    return result;
}

std::u16string LiteralFactorial(int n) {
    std::u16string result = u"1";
    for (int k = 1; k <= n; ++k)
        result = *testing::LiteralMultiply(FromUtf8(std::to_string(k)), result);
    return result;
}

TEST(Powers, MatchTheStepByStepLoop) {
    const std::pair<const char*, int> cases[] = {
        {"2", 10},
        {"0", 0},
        {"0", 5},
        {"1", 300},
        {"99999", 40},
        {"7", 200},
        {"4294967296", 9},
        {"123456789012345678901234567890", 12},
        {"007", 5},
        {"", 3},
        {"10", 1},
        {"0012", 7},
        {"00", 4},
        {"0", 3},
        {"000123456789", 3},
        {"01", 40},
    };
    for (const auto& [base, exponent] : cases) {
        testing::RecordingSink sink;
        const RunResult run =
            PowerOfDigitStrings(FromUtf8(base), FromUtf8(std::to_string(exponent)), sink, Always);
        ASSERT_EQ(run.outcome, RunOutcome::Done) << base;
        EXPECT_EQ(ToUtf8(run.result), ToUtf8(LiteralPower(FromUtf8(base), exponent)))
            << base << "^" << exponent;
        EXPECT_TRUE(sink.messages.empty());
    }
}

TEST(Powers, RefusedExponentsAndBases) {
    const std::pair<const char*, const char*> cases[] = {
        {"2", "-1"}, {"2", "abc"}, {"2", "40000"}, {"2", ""}};
    for (const auto& [base, exponent] : cases) {
        testing::RecordingSink sink;
        EXPECT_EQ(PowerOfDigitStrings(FromUtf8(base), FromUtf8(exponent), sink, Always).outcome,
                  RunOutcome::Refused);
        EXPECT_EQ(sink.messages, std::vector<std::string>{"输入错误！"}) << exponent;
    }
    testing::RecordingSink sink;
    EXPECT_EQ(PowerOfDigitStrings(u"2a", u"3", sink, Always).outcome, RunOutcome::Refused);
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"类型不匹配", "输入错误！"}));
    EXPECT_EQ(ToUtf8(PowerOfDigitStrings(u"2", u"2.5", sink, Always).result),
              "4");  // halves to even
}

TEST(Factorials, MatchTheStepByStepLoop) {
    testing::RecordingSink sink;
    for (int n : {0, 1, 5, 25, 170, 500}) {
        const RunResult run = FactorialOfDigitStrings(
            FromUtf8(std::to_string(n)), sink, [] { return true; }, Always);
        ASSERT_EQ(run.outcome, RunOutcome::Done);
        EXPECT_EQ(ToUtf8(run.result), ToUtf8(LiteralFactorial(n))) << n;
    }
    EXPECT_EQ(ToUtf8(FactorialOfDigitStrings(u"25", sink, nullptr, Always).result),
              "15511210043330985984000000");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(Factorials, NegativeAndLongOnes) {
    testing::RecordingSink sink;
    EXPECT_EQ(FactorialOfDigitStrings(u"-3", sink, nullptr, Always).outcome, RunOutcome::Refused);
    EXPECT_EQ(FactorialOfDigitStrings(u"x", sink, nullptr, Always).outcome, RunOutcome::Refused);
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"阶乘n不可为负数！", "输入错误！"}));

    int asked = 0;
    auto no = [&asked] { return ++asked, false; };
    EXPECT_EQ(FactorialOfDigitStrings(u"9001", sink, no, Always).outcome, RunOutcome::Refused);
    EXPECT_EQ(asked, 1);
    const RunResult run = FactorialOfDigitStrings(u"9000", sink, no, Always);
    EXPECT_EQ(asked, 1);  // 9000 runs without the question
    EXPECT_EQ(run.outcome, RunOutcome::Done);
    EXPECT_EQ(run.result.size(), 31682u);
}

TEST(ResultSize, EstimatesBoundTheDigitsAndRefuseBeyondTheLimit) {
    // The estimate is never below the true count and close to it.
    struct Case {
        const char16_t* base;
        int exponent;
    };
    for (const Case& c : {Case{u"2", 10}, Case{u"99", 1000}, Case{u"0099", 500}, Case{u"10", 3},
                          Case{u"1", 32767}, Case{u"0", 7}, Case{u"12a", 4}}) {
        testing::RecordingSink sink;
        const RunResult run =
            PowerOfDigitStrings(c.base, FromUtf8(std::to_string(c.exponent)), sink, Always);
        const double estimate = PowerDigits(c.base, c.exponent);
        EXPECT_GE(estimate, static_cast<double>(run.result.size())) << ToUtf8(c.base);
        if (run.outcome == RunOutcome::Done) {
            EXPECT_LE(estimate, static_cast<double>(run.result.size()) + 1) << ToUtf8(c.base);
        }
    }
    for (const int n : {0, 1, 25, 9000, 32767}) {
        const RunResult run = FactorialOf(n, Always);
        EXPECT_EQ(FactorialDigits(n), static_cast<double>(run.result.size())) << n;
    }

    testing::RecordingSink sink;
    EXPECT_TRUE(ResultFits(1000, sink, 1000));
    EXPECT_FALSE(ResultFits(1001, sink, 1000));
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"结果约有1001位，超出内存所能容纳的大小，无法计算！"});
    EXPECT_GT(MostResultDigits(), 1e6);
}

TEST(Runs, ReportEveryStrideAndTheLastStepAndStopWhenAsked) {
    testing::RecordingSink sink;
    std::vector<int> reported;
    auto record = [&reported](int k, int total) {
        EXPECT_EQ(total, 100);
        reported.push_back(k);
        return true;
    };
    FactorialOfDigitStrings(u"100", sink, nullptr, record);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 100);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GT(reported.size(), 5u);

    int calls = 0;
    auto stop = [&calls](int, int) { return ++calls < 3; };
    EXPECT_EQ(PowerOfDigitStrings(u"99999", u"1000", sink, stop).outcome, RunOutcome::Cancelled);
    EXPECT_EQ(calls, 3);
}

TEST(Runs, ALongFactorialStopsAtTheNextPieceWhenAsked) {
    std::vector<int> reported;
    const RunResult all = FactorialOf(32767, [&reported](int k, int) {
        reported.push_back(k);
        return true;
    });
    EXPECT_EQ(all.outcome, RunOutcome::Done);
    EXPECT_EQ(all.result.size(), 133730u);
    EXPECT_GE(reported.size(), 32u);  // the strip moves in many steps
    EXPECT_EQ(reported.back(), 32767);

    for (std::size_t stopAt : {std::size_t{1}, reported.size() / 2, reported.size()}) {
        std::size_t calls = 0;
        const RunResult stopped =
            FactorialOf(32767, [&calls, stopAt](int, int) { return ++calls < stopAt; });
        EXPECT_EQ(stopped.outcome, RunOutcome::Cancelled) << stopAt;
        EXPECT_EQ(calls, stopAt);
        EXPECT_TRUE(stopped.result.empty());
    }
}

}  // namespace
}  // namespace quorvane::bignum

#include "statistics/statisticsrules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane::statistics {
namespace {

std::vector<std::u16string> Texts(const std::vector<std::string>& texts) {
    std::vector<std::u16string> converted;
    converted.reserve(texts.size());
    for (const std::string& text : texts)
        converted.push_back(FromUtf8(text));
    return converted;
}

std::vector<std::string> Utf8(const std::vector<std::u16string>& texts) {
    std::vector<std::string> converted;
    converted.reserve(texts.size());
    for (const std::u16string& text : texts)
        converted.push_back(ToUtf8(text));
    return converted;
}

class StatisticsRules : public ::testing::Test {
  protected:
    std::vector<std::string> Lines(const std::vector<std::string>& entries) {
        return Utf8(ResultLines(evaluator, Texts(entries)));
    }
    std::string Sum(const std::vector<std::u16string>& entries, Term term,
                    std::size_t chunkLength = kChunkLength) {
        return ToUtf8(EvaluateSum(evaluator, entries, term, chunkLength));
    }

    testing::RecordingSink sink;
    Evaluator evaluator{sink, [] { return AngleUnit::Radians; }};
};

TEST_F(StatisticsRules, SevenLinesForTheEightEntriesOfTheExample) {
    EXPECT_EQ(
        Lines({"2", "4", "4", "4", "5", "5", "7", "9"}),
        (std::vector<std::string>{"总个数：8", "数值总和：40", "平方和：232", "平均值：5",
                                  "方差：4", "标准偏差一：2", "标准偏差二：2.1380899352994"}));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(Lines({}).empty());
}

TEST_F(StatisticsRules, NegativeEntriesAddTheirSquares) {
    struct Row {
        std::vector<std::string> entries;
        std::vector<std::string> lines;
    };
    // Values from sums and squares taken by hand.
    const Row rows[] = {
        {{"-1", "1"},
         {"总个数：2", "数值总和：0", "平方和：2", "平均值：0", "方差：1", "标准偏差一：1",
          "标准偏差二：1.4142135623731"}},
        {{"-3", "-1"},
         {"总个数：2", "数值总和：-4", "平方和：10", "平均值：-2", "方差：1", "标准偏差一：1",
          "标准偏差二：1.4142135623731"}},
        {{"-2.5", "3", "-4", "7.25"},
         {"总个数：4", "数值总和：3.75", "平方和：83.8125", "平均值：0.9375", "方差：20.07421875",
          "标准偏差一：4.4804261795057", "标准偏差二：5.17355052164372"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Lines(row.entries), row.lines) << row.entries[0];
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(StatisticsRules, EntriesStandInTheSumsAsTheEngineWritesNumbers) {
    struct Row {
        const char* entry;
        const char* number;
    };
    const Row rows[] = {
        {"5", "5"},   {" 5", "5"},     {"+5", "5"},  {"1E3", "1000"},
        {"-3", "-3"}, {"1.50", "1.5"}, {"007", "7"}, {"1.2.3", "1.2.3"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ToUtf8(NumberText(FromUtf8(row.entry))), row.number) << row.entry;
    }
    EXPECT_EQ(Lines({" 5", "+5", "1E3", "2"}),
              (std::vector<std::string>{
                  "总个数：4", "数值总和：1012", "平方和：1000054", "平均值：253", "方差：186004.5",
                  "标准偏差一：431.282390087979", "标准偏差二：498.00200802808"}));
}

TEST_F(StatisticsRules, DigitRunsEndAnywhereAndMustBeNumbers) {
    struct Row {
        const char* text;
        std::vector<std::string> runs;
    };
    const Row rows[] = {
        {"1 2 3", {"1", "2", "3"}},
        {"1 2 3\r\n", {"1", "2", "3"}},
        {"-2.5e3 ", {"2.5", "3"}},
        {"1.2.3 4", {"4"}},
        {"价格：12.50元，007号", {"12.50", "007"}},
        {"a . b", {}},
        {"", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Utf8(ExtractRuns(FromUtf8(row.text))), row.runs) << row.text;
    }
}

TEST_F(StatisticsRules, TableCellsWithEitherLineEnd) {
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> cells;
    };
    const Row rows[] = {
        {"HeadingsSkipped", "a\tb\r\n1\t2\r\n3\t4\r\n", {"1", "2", "3", "4"}},
        {"LineFeedOnly", "a\tb\n1\t2\n3\t4\n", {"1", "2", "3", "4"}},
        {"NoFinalLineEnd", "1\t2\r\n3\t4", {"1", "2", "3", "4"}},
        {"FinalCarriageReturn", "10\t20\r", {"10", "20"}},
        {"LongLastCells", "12\t345\n6789\n", {"12", "345", "6789"}},
        {"EmptyCellsAndText", "1\t\tx\r\n\t2.5\r\n\r\n", {"1", "2.5"}},
        {"CellsAsTheyStand", " 5\t+5\t1E3\t1.2.3\t5,\n", {" 5", "+5", "1E3"}},
        {"OneColumn", "7", {"7"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Utf8(ExtractCells(FromUtf8(row.text))), row.cells) << row.name;
    }
}

TEST_F(StatisticsRules, SpreadsheetNumbersAreReadAndSkippedCellsCounted) {
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::string> cells;
        std::size_t skipped;
    };
    const Row rows[] = {
        {"GroupedColumn", "1,234.50\n2,000\n3\n", {"1234.50", "2000", "3"}, 0},
        {"MillionsAndSign", "-1,234,567\t+12,345.5", {"-1234567", "+12345.5"}, 0},
        {"Currency", "¥12\t￥1,000.25\t$3.5\t-$4", {"12", "1000.25", "3.5", "-4"}, 0},
        {"MalformedGrouping", "12,34\t1,2345\t,123\t1,234.\t1,234.5.6\t1,,234", {}, 6},
        {"HeadingsAndBlanksCountApart", "名称\t金额\r\n\t  \r\nA\t1,200\r\n", {"1200"}, 3},
        {"CommaIsNoDecimalPoint", "5,\t1，5", {}, 2},
    };
    for (const Row& row : rows) {
        std::size_t skipped = 99;
        EXPECT_EQ(Utf8(ExtractCells(FromUtf8(row.text), &skipped)), row.cells) << row.name;
        EXPECT_EQ(skipped, row.skipped) << row.name;
    }
    EXPECT_EQ(ToUtf8(SkippedCellsNote(2)), "有 2 个单元格不是数字，未提取");
}

TEST_F(StatisticsRules, OneEntryHasNoSampleDeviation) {
    EXPECT_EQ(Lines({"3.5"}), (std::vector<std::string>{"总个数：1", "数值总和：3.5",
                                                        "平方和：12.25", "平均值：3.5", "方差：0",
                                                        "标准偏差一：0", "标准偏差二：错误！"}));
}

TEST_F(StatisticsRules, RoundingBelowZeroCountsAsNoSpread) {
    const std::vector<std::u16string> entries = Texts({"0.7", "0.7", "0.7"});
    // The reason for the mend: the two sums leave a spread below zero.
    const double mean = ParseNumber(FromUtf8(Sum(entries, Term::Value))) / 3;
    ASSERT_LT(ParseNumber(FromUtf8(Sum(entries, Term::Square))) - 3 * (mean * mean), 0.0);
    const std::vector<std::string> lines = Lines({"0.7", "0.7", "0.7"});
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[4], "方差：0");
    EXPECT_EQ(lines[5], "标准偏差一：0");
    EXPECT_EQ(lines[6], "标准偏差二：0");
}

TEST_F(StatisticsRules, AnEntryTooLargeToSquareLeavesTheLinesItFeeds) {
    // The deviations come from the exact sums, so they stand where the square text overflows;
    // the variance itself is beyond the doubles.
    EXPECT_EQ(Lines({"1E+200", "2"}),
              (std::vector<std::string>{"总个数：2", "数值总和：1E+200", "平方和：错误！",
                                        "平均值：5E+199", "方差：错误！", "标准偏差一：5E+199",
                                        "标准偏差二：7.07106781186548E+199"}));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"溢出"});

    sink.messages.clear();
    EXPECT_EQ(Lines({"1E+308", "1E+308"})[1], "数值总和：错误！");
    EXPECT_EQ(Lines({"1E+308", "1E+308"})[3], "平均值：错误！");
}

TEST_F(StatisticsRules, AFailingChunkEndsTheSumWithOneMessage) {
    const std::vector<std::u16string> entries = Texts({"1", "2", "1E+200", "3", "4", "5", "6"});
    EXPECT_EQ(Sum(entries, Term::Square, 8), "NULL");
    EXPECT_EQ(sink.messages, std::vector<std::string>{"溢出"});
}

// Each chunk starts from the previous result, and the engine reduces a sum from the left, so
// any cut gives what the one long text gives.
TEST_F(StatisticsRules, ChunksGiveWhatTheOneTextGives) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    for (int list = 0; list < 20; ++list) {
        std::vector<std::u16string> numbers;
        std::u16string sumText, squareText;
        for (int i = 0; i < 300; ++i) {
            const double v = value(random) / 7.0;
            numbers.push_back(FormatDouble(v));
            if (i > 0) {
                sumText += u'+';
                squareText += u'+';
            }
            sumText += numbers.back();
            squareText += FormatDouble(std::fabs(v)) + u"x2";
        }
        const std::string sum = ToUtf8(evaluator.EvaluateExpression(sumText));
        const std::string squares = ToUtf8(evaluator.EvaluateExpression(squareText));
        for (std::size_t chunk :
             {std::size_t{1}, std::size_t{40}, std::size_t{333}, kChunkLength}) {
            EXPECT_EQ(Sum(numbers, Term::Value, chunk), sum) << list << " " << chunk;
            EXPECT_EQ(Sum(numbers, Term::Square, chunk), squares) << list << " " << chunk;
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(StatisticsRules, ListsBeyondTheEngineLimitAreSummed) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> value(-99999, 99999);
    std::vector<std::u16string> entries;
    long long sum = 0, squares = 0;
    std::size_t length = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = value(random);
        sum += v;
        squares += static_cast<long long>(v) * v;
        const std::string text = std::to_string(v);
        entries.emplace_back(text.begin(), text.end());
        length += text.size() + 1;
    }
    ASSERT_GT(length, 32767U * 3);
    const std::vector<std::string> lines = Utf8(ResultLines(evaluator, entries));
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0], "总个数：20000");
    EXPECT_EQ(lines[1], "数值总和：" + std::to_string(sum));
    EXPECT_EQ(lines[2], "平方和：" + std::to_string(squares));
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace quorvane::statistics

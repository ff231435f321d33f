#include "plotter/funfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::plotter {
namespace {

template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

PlotFunction Square() {
    PlotFunction f;
    f.FunExpr = u"A^2";
    f.XStart = -10;
    f.XEnd = 10;
    f.YMax = 100;
    f.YMin = 0.0016;
    f.Resize(3);
    const double xs[] = {-10, 0.04, 10};
    for (int i = 0; i < 3; ++i) {
        f.XValues[i] = xs[i];
        f.YValues[i] = xs[i] * xs[i];
    }
    return f;
}

const UserWindow kStandard{-10, -5, 20, 10};

TEST(FunFile, CartesianLayout) {
    const std::optional<std::u16string> text = WriteFunFile(Square(), kStandard, false);
    ASSERT_TRUE(text);
    EXPECT_EQ(ToUtf8(*text),
              "20\r\n10\r\n-5\r\n-10\r\n100\r\n0.0016\r\n0\r\n\"A^2\"\r\n10\r\n-10\r\n3\r\n"
              "-10\r\n100\r\n0.04\r\n0.0016\r\n10\r\n100\r\n");
}

TEST(FunFile, ParametricWritesXFirstAndRoundTrips) {
    PlotFunction f = Square();
    f.FunExprX = u"sin(A)";
    f.XValues[1] = 1.0 / 3.0;  // 15 digits
    const UserWindow window{-6.6666667, -2.5, 13.333333, 5};
    const std::u16string text = *WriteFunFile(f, window, true);
    EXPECT_EQ(ToUtf8(text).substr(0, 54),
              "13.33333\r\n5\r\n-2.5\r\n-6.666667\r\n100\r\n0.0016\r\n1\r\n\"sin(A)\"");
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find(u"\r\n", at)) != std::u16string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 12u + 2u * 3u);

    const std::optional<FunFile> read = ReadFunFile(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Parametric);
    EXPECT_EQ(read->Function.FunExprX, u"sin(A)");
    EXPECT_EQ(read->Window, (UserWindow{-6.666667, -2.5, 13.33333, 5}));
    EXPECT_EQ(read->Function.XValues[1], 0.333333333333333);
    // Written again, byte for byte the same.
    EXPECT_EQ(WriteFunFile(read->Function, read->Window, true), text);
}

TEST(FunFile, EmptyRecordSavesAndReopens) {
    const std::u16string text = *WriteFunFile(PlotFunction{}, kStandard, false);
    const std::optional<FunFile> read = ReadFunFile(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Function, PlotFunction{});
    EXPECT_EQ(WriteFunFile(read->Function, read->Window, false), text);
}

TEST(FunFile, LineFeedsCommasBlanksAndAByteOrderMark) {
    const std::optional<FunFile> read =
        ReadFunFile(u"\uFEFF20,10\n-5 , -10\n1,0,0,\"A,B\"\n3\n1\n1\n1 ,2\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Window, kStandard);
    EXPECT_EQ(read->Function.FunExpr, u"A,B");
    EXPECT_EQ(read->Function.PointCount(), 1);
    EXPECT_EQ(read->Function.YValues[0], 2);
}

TEST(FunFile, FlagZeroHasNoXExpression) {
    PlotFunction f = Square();
    f.FunExprX = u"left over";
    const std::optional<FunFile> read = ReadFunFile(*WriteFunFile(f, kStandard, false));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->Parametric);
    EXPECT_TRUE(read->Function.FunExprX.empty());
}

TEST(FunFile, DoubleQuoteIsRefused) {
    PlotFunction f = Square();
    f.FunExpr = u"A\"";
    EXPECT_FALSE(WriteFunFile(f, kStandard, false));
    f.FunExpr = u"A";
    f.FunExprX = u"\"";
    EXPECT_FALSE(WriteFunFile(f, kStandard, true));
    EXPECT_TRUE(WriteFunFile(f, kStandard, false));  // not written, so not refused
}

// 1/A over -1..1 in five samples: the middle one undefined.
PlotFunction Reciprocal() {
    PlotFunction f;
    f.FunExpr = u"1/A";
    f.XStart = -1;
    f.XEnd = 1;
    f.YMax = 2;
    f.YMin = -2;
    f.Resize(5);
    const double xs[] = {-1, -0.5, 0, 0.5, 1};
    for (int i = 0; i < 5; ++i) {
        f.XValues[i] = xs[i];
        f.YValues[i] = xs[i] == 0 ? std::nan("") : 1 / xs[i];
    }
    return f;
}

TEST(FunFile, AGapIsLeftOutOfThePairsAndListedAfterThem) {
    const std::optional<std::u16string> text = WriteFunFile(Reciprocal(), kStandard, false);
    ASSERT_TRUE(text);
    EXPECT_EQ(ToUtf8(*text),
              "20\r\n10\r\n-5\r\n-10\r\n2\r\n-2\r\n0\r\n\"1/A\"\r\n1\r\n-1\r\n4\r\n"
              "-1\r\n-1\r\n-0.5\r\n-2\r\n0.5\r\n2\r\n1\r\n1\r\n\"3\"\r\n");
    const std::optional<FunFile> read = ReadFunFile(*text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Function.PointCount(), 5);
    EXPECT_FALSE(SampleDefined(read->Function.XValues[2], read->Function.YValues[2]));
    EXPECT_EQ(read->Function.YValues[3], 2);
    EXPECT_EQ(WriteFunFile(read->Function, read->Window, false), text);
}

TEST(FunFile, GapPositionsAreRunsOfNeighbours) {
    EXPECT_EQ(ToUtf8(GapPositionsText({1, 2, 3, 7, 9, 10})), "1-3 7 9-10");
    EXPECT_EQ(ReadGapPositions(u"1-3 7 9-10", 10), (std::vector<int>{1, 2, 3, 7, 9, 10}));
    for (const char16_t* bad : {u"", u"0", u"3-1", u"1-3 4", u"2 1", u"1  2", u" 1", u"1-", u"01",
                                u"11", u"1,2", u"1-2-3", u"x"}) {
        EXPECT_FALSE(ReadGapPositions(bad, 10)) << ToUtf8(bad);
    }
}

// Random curves with gaps round trip: the same samples where defined, gaps where they were, and
// the same text written again.
TEST(FunFile, CurvesWithGapsRoundTrip) {
    std::mt19937 random(20270104);
    for (int round = 0; round < 200; ++round) {
        PlotFunction f;
        f.FunExpr = u"A";
        const int n = std::uniform_int_distribution<int>(0, 40)(random);
        f.Resize(n);
        for (int i = 0; i < n; ++i) {
            const bool gap = std::bernoulli_distribution(0.3)(random);
            f.XValues[i] = (i + 1) * 0.25;
            f.YValues[i] = gap ? std::nan("") : std::uniform_int_distribution<int>(-99, 99)(random);
        }
        const std::u16string text = *WriteFunFile(f, kStandard, false);
        const std::optional<FunFile> read = ReadFunFile(text);
        ASSERT_TRUE(read) << ToUtf8(text);
        ASSERT_EQ(read->Function.PointCount(), n);
        for (int i = 0; i < n; ++i) {
            const bool defined = SampleDefined(f.XValues[i], f.YValues[i]);
            ASSERT_EQ(SampleDefined(read->Function.XValues[i], read->Function.YValues[i]), defined);
            if (defined) {
                ASSERT_EQ(read->Function.YValues[i], f.YValues[i]);
            }
        }
        ASSERT_EQ(WriteFunFile(read->Function, read->Window, false), text);
    }
}

// Random records of any doubles (tiny, huge, negative zero, whole numbers), gaps anywhere, either
// kind, any window: read back, each defined sample is the number its 15 digits stand for, and the
// text written again is byte for byte the text read.
TEST(FunFile, AnyRecordWrittenReadAndWrittenAgainIsTheSameText) {
    std::mt19937 random(30300);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto anyDouble = [&]() {
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                return 0.0;
            case 1:
                return -0.0;
            case 2:
                return static_cast<double>(std::uniform_int_distribution<int>(-1000, 1000)(random));
            default: {
                const double magnitude = std::pow(10.0, -320 + 628 * unit(random));
                return unit(random) < 0.5 ? -magnitude : magnitude;
            }
        }
    };
    const auto anyFloat = [&]() {
        return static_cast<double>(
            static_cast<float>((unit(random) - 0.5) * std::pow(10.0, 8 * unit(random) - 3)));
    };
    for (int round = 0; round < 300; ++round) {
        PlotFunction f;
        const bool parametric = unit(random) < 0.3;
        f.FunExpr = u"sin(A)*A^2";
        if (parametric) f.FunExprX = u"cos(A)";
        f.XStart = anyDouble();
        f.XEnd = anyDouble();
        f.YMax = anyDouble();
        f.YMin = anyDouble();
        const int n = std::uniform_int_distribution<int>(0, 60)(random);
        const double gaps = unit(random);
        f.Resize(n);
        for (int i = 0; i < n; ++i) {
            const bool gap = unit(random) < gaps;
            f.XValues[i] = gap && unit(random) < 0.5 ? std::nan("") : anyDouble();
            f.YValues[i] = gap ? std::nan("") : anyDouble();
        }
        const UserWindow window{anyFloat(), anyFloat(), anyFloat(), anyFloat()};
        const std::optional<std::u16string> text = WriteFunFile(f, window, parametric);
        ASSERT_TRUE(text);
        const std::optional<FunFile> read = ReadFunFile(*text);
        ASSERT_TRUE(read) << ToUtf8(*text);
        EXPECT_EQ(read->Parametric, parametric);
        ASSERT_EQ(read->Function.PointCount(), n) << ToUtf8(*text);
        for (int i = 0; i < n; ++i) {
            const bool defined = SampleDefined(f.XValues[i], f.YValues[i]);
            ASSERT_EQ(SampleDefined(read->Function.XValues[i], read->Function.YValues[i]), defined)
                << i << "\n"
                << ToUtf8(*text);
            if (defined) {
                ASSERT_EQ(read->Function.XValues[i], ParseNumber(FormatDouble(f.XValues[i])));
                ASSERT_EQ(read->Function.YValues[i], ParseNumber(FormatDouble(f.YValues[i])));
            }
        }
        ASSERT_EQ(WriteFunFile(read->Function, read->Window, read->Parametric), text)
            << ToUtf8(*text);
    }
}

struct BrokenCase {
    const char* name;
    const char16_t* text;
};

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, IsNotRead) {
    EXPECT_FALSE(ReadFunFile(GetParam().text));
}

const BrokenCase kBroken[] = {
    {"Empty", u""},
    {"Truncated",
     u"20\r\n10\r\n-5\r\n-10\r\n100\r\n0\r\n0\r\n\"A\"\r\n1\r\n-1\r\n2\r\n1\r\n1\r\n1\r\n"},
    {"ExtraPair", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n1\n1\n1\n2\n2\n"},
    {"NotANumber", u"20\n10\n-5\nleft\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    {"ZeroWidth", u"0\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    {"ZeroHeight", u"20\n0\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    {"FlagTwo", u"20\n10\n-5\n-10\n1\n0\n2\n\"A\"\n1\n-1\n0\n"},
    {"NegativeCount", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n-1\n"},
    {"CountTooLarge", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n32768\n"},
    {"FractionalCount", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0.5\n"},
    {"UnclosedQuote", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\n1\n-1\n0\n"},
    {"QuotedNumber", u"\"20\"\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    {"InfiniteWindow", u"1E+999\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    // The window is written in single precision: values beyond it would not read back.
    {"WindowBeyondSinglePrecision", u"20\n1E+39\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    {"WidthZeroInSinglePrecision", u"1E-50\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n0\n"},
    {"ParametricMissingText", u"20\n10\n-5\n-10\n1\n0\n1\n\"A\"\n1\n-1\n0\n"},
    {"GapLineNotQuoted", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n1\n1\n1\n2\n"},
    {"GapPastTheSamples", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n1\n1\n1\n\"3\"\n"},
    {"LineAfterTheGaps", u"20\n10\n-5\n-10\n1\n0\n0\n\"A\"\n1\n-1\n1\n1\n1\n\"2\"\n5\n"},
};
INSTANTIATE_TEST_SUITE_P(Texts, BrokenFile, ::testing::ValuesIn(kBroken), NameOf<BrokenCase>);

}  // namespace
}  // namespace quorvane::plotter

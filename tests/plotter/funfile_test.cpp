#include "plotter/funfile.h"

#include <gtest/gtest.h>

#include <string>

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
    f.Redim(3);
    const double xs[] = {-10, 0.04, 10};
    for (int i = 1; i <= 3; ++i) {
        f.XValues(i) = xs[i - 1];
        f.YValues(i) = xs[i - 1] * xs[i - 1];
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
    f.XValues(2) = 1.0 / 3.0;  // 15 digits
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
    EXPECT_EQ(read->Function.XValues(2), 0.333333333333333);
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
    EXPECT_EQ(read->Function.PointCount, 1);
    EXPECT_EQ(read->Function.YValues(1), 2);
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
};
INSTANTIATE_TEST_SUITE_P(Texts, BrokenFile, ::testing::ValuesIn(kBroken), NameOf<BrokenCase>);

}  // namespace
}  // namespace quorvane::plotter

#include "statistics/regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::statistics {
namespace {

struct Texts {
    const char* x;
    const char* y;
};

std::vector<Pair> PairsOf(std::span<const Texts> texts) {
    std::vector<Pair> pairs;
    for (const Texts& t : texts) {
        std::optional<Pair> pair = MakePair(FromUtf8(t.x), FromUtf8(t.y));
        EXPECT_TRUE(pair.has_value()) << t.x << " " << t.y;
        if (pair) pairs.push_back(std::move(*pair));
    }
    return pairs;
}

std::string Written(std::optional<double> value) {
    return value ? FormatDoubleUtf8(*value) : "none";
}

Fit FitOf(Model model, std::span<const Texts> texts) {
    const FitResult result = FitModel(model, PairsOf(texts));
    EXPECT_TRUE(result.fit.has_value()) << ToUtf8(result.message);
    return result.fit.value_or(Fit{});
}

// 36 points far from zero whose least-squares line is known exactly: y = a + bx plus residuals
// ±0.5 in the pattern +, −, −, + over each four equally spaced x, which sum to zero against 1
// and x. The intercept and slope are those of the certified 36-point linear dataset.
constexpr Texts kCertifiedLine[] = {
    {"1000000.0", "1002117.055697376225971"}, {"1000000.7", "1002116.757179148840286"},
    {"1000001.4", "1002117.458660921454601"}, {"1000002.1", "1002119.160142694068916"},
    {"1000002.8", "1002119.861624466683231"}, {"1000003.5", "1002119.563106239297546"},
    {"1000004.2", "1002120.264588011911861"}, {"1000004.9", "1002121.966069784526176"},
    {"1000005.6", "1002122.667551557140491"}, {"1000006.3", "1002122.369033329754806"},
    {"1000007.0", "1002123.070515102369121"}, {"1000007.7", "1002124.771996874983436"},
    {"1000008.4", "1002125.473478647597751"}, {"1000009.1", "1002125.174960420212066"},
    {"1000009.8", "1002125.876442192826381"}, {"1000010.5", "1002127.577923965440696"},
    {"1000011.2", "1002128.279405738055011"}, {"1000011.9", "1002127.980887510669326"},
    {"1000012.6", "1002128.682369283283641"}, {"1000013.3", "1002130.383851055897956"},
    {"1000014.0", "1002131.085332828512271"}, {"1000014.7", "1002130.786814601126586"},
    {"1000015.4", "1002131.488296373740901"}, {"1000016.1", "1002133.189778146355216"},
    {"1000016.8", "1002133.891259918969531"}, {"1000017.5", "1002133.592741691583846"},
    {"1000018.2", "1002134.294223464198161"}, {"1000018.9", "1002135.995705236812476"},
    {"1000019.6", "1002136.697187009426791"}, {"1000020.3", "1002136.398668782041106"},
    {"1000021.0", "1002137.100150554655421"}, {"1000021.7", "1002138.801632327269736"},
    {"1000022.4", "1002139.503114099884051"}, {"1000023.1", "1002139.204595872498366"},
    {"1000023.8", "1002139.906077645112681"}, {"1000024.5", "1002141.607559417726996"},
};

// Twelve points near x = 1E6 with a known least-squares parabola: residuals 0.25·(−1, 3, −3, 1)
// over each four equally spaced x, a third difference, which sums to zero against 1, x and x².
constexpr Texts kParabolaNearAMillion[] = {
    {"1000000", "-1749997.7500000"}, {"1000001", "-1749996.9999985"},
    {"1000002", "-1749998.7499940"}, {"1000003", "-1749997.9999865"},
    {"1000004", "-1749998.7499760"}, {"1000005", "-1749997.9999625"},
    {"1000006", "-1749999.7499460"}, {"1000007", "-1749998.9999265"},
    {"1000008", "-1749999.7499040"}, {"1000009", "-1749998.9998785"},
    {"1000010", "-1750000.7498500"}, {"1000011", "-1749999.9998185"},
};

TEST(Regression, TheCertifiedLineToFifteenDigits) {
    const Fit fit = FitOf(Model::Linear, kCertifiedLine);
    EXPECT_EQ(Written(fit.a), "-0.262323073774029");
    EXPECT_EQ(Written(fit.b), "1.00211681802045");
    // From the exact sums, with mpmath to 50 digits: 0.997654375026416112…
    EXPECT_EQ(Written(fit.r), "0.997654375026416");
    EXPECT_EQ(fit.n, 36U);
    EXPECT_EQ(Written(fit.meanX), "1000012.25");
}

TEST(Regression, AParabolaNearAMillionAgainstExactLeastSquares) {
    const Fit fit = FitOf(Model::Quadratic, kParabolaNearAMillion);
    EXPECT_EQ(Written(fit.a), "2.5");
    EXPECT_EQ(Written(fit.b), "-3.25");
    EXPECT_EQ(Written(fit.c), "1.5E-06");
    // Exact rational R², rounded: 0.704406012641503351…
    EXPECT_EQ(Written(fit.r), "0.704406012641503");
    // ŷ exactly on the parabola, and both x̂ of a value it takes.
    EXPECT_EQ(Written(PredictY(fit, u"1000000")), "-1749997.5");
    const Inverted both = PredictX(fit, u"-1749997.5");
    ASSERT_EQ(both.values.size(), 2U);
    // The roots add up to −b/c = 2166666.666…
    EXPECT_NEAR(both.values[0], 1000000, 1E-6);
    EXPECT_NEAR(both.values[1], 1166666.6666666667, 1E-6);
}

// Random lines through exact decimal points: the fit gives the line back, and predictions lie
// on it.
TEST(Regression, ExactPointsOnALineGiveTheLineBack) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> digits(-999999, 999999);
    for (int trial = 0; trial < 50; ++trial) {
        const int a = digits(random), b = digits(random);
        std::vector<Pair> pairs;
        for (int i = 0; i < 10; ++i) {
            const int x = digits(random);
            // a/1000 + b/1000 · x/100, exactly: (100a + b x) / 100000
            const long long y = 100LL * a + static_cast<long long>(b) * x;
            pairs.push_back(*MakePair(FromUtf8(std::to_string(x) + "E-2"),
                                      FromUtf8(std::to_string(y) + "E-5")));
        }
        const FitResult result = FitModel(Model::Linear, pairs);
        ASSERT_TRUE(result.fit);
        EXPECT_EQ(Written(result.fit->a), FormatDoubleUtf8(a / 1000.0));
        EXPECT_EQ(Written(result.fit->b), FormatDoubleUtf8(b / 1000.0));
        EXPECT_EQ(Written(PredictY(*result.fit, u"100")), FormatDoubleUtf8((a + 100.0 * b) / 1000));
        if (b != 0) {
            const Inverted x =
                PredictX(*result.fit, FromUtf8(FormatDoubleUtf8((a + 100.0 * b) / 1000)));
            ASSERT_EQ(x.values.size(), 1U);
            EXPECT_EQ(FormatDoubleUtf8(x.values[0]), "100");
        }
    }
}

TEST(Regression, TransformedModelsAgainstAHighPrecisionReference) {
    constexpr Texts kData[] = {{"1", "2.1"},  {"2", "3.9"},  {"3", "8.2"},
                               {"4", "15.8"}, {"5", "33.1"}, {"6.5", "88"}};
    // Least squares on the transformed variables with mpmath at 50 digits.
    struct Row {
        Model model;
        double a, b, r;
    };
    const Row rows[] = {
        {Model::Logarithmic, -15.092592885767478669, 36.288465448313653129, 0.75292110394736366212},
        {Model::Exponential, 1.0321616694646820203, 0.68623238239725592576, 0.99976510017505741511},
        {Model::AbExponential, 1.0321616694646820203, 1.9862181080894545214,
         0.99976510017505741511},
        {Model::Power, 1.3862704083844654276, 1.9497902264313856436, 0.96084678675033442025},
        {Model::Inverse, 50.082909772965767215, -61.299325479999889829, -0.58985270682037015975},
    };
    for (const Row& row : rows) {
        const Fit fit = FitOf(row.model, kData);
        const std::string name = std::string(InfoOf(row.model).key);
        ASSERT_TRUE(fit.a && fit.b && fit.r) << name;
        EXPECT_NEAR(*fit.a / row.a, 1, 1E-13) << name;
        EXPECT_NEAR(*fit.b / row.b, 1, 1E-13) << name;
        EXPECT_NEAR(*fit.r / row.r, 1, 1E-13) << name;
        // x̂ of ŷ gives x back.
        const std::optional<double> y = PredictY(fit, u"2.5");
        ASSERT_TRUE(y) << name;
        const Inverted x = PredictX(fit, FromUtf8(FormatDoubleUtf8(*y)));
        ASSERT_EQ(x.values.size(), 1U) << name;
        EXPECT_NEAR(x.values[0], 2.5, 1E-12) << name;
    }
}

TEST(Regression, ModelsThatCannotFitSayWhy) {
    struct Row {
        Model model;
        std::vector<Texts> data;
        const char* message;
    };
    const Row rows[] = {
        {Model::Linear, {{"1", "2"}}, "至少需要两组数据"},
        {Model::Linear, {{"3", "2"}, {"3", "5"}}, "x 不能全部相同"},
        {Model::Quadratic, {{"1", "2"}, {"2", "5"}}, "二次回归至少需要三组数据"},
        {Model::Quadratic, {{"1", "2"}, {"2", "5"}, {"1", "7"}}, "二次回归需要至少三个不同的 x"},
        {Model::Quadratic, {{"1", "2"}, {"1", "5"}, {"1", "7"}}, "x 不能全部相同"},
        {Model::Logarithmic, {{"1", "2"}, {"0", "5"}}, "x 必须全部为正数"},
        {Model::Power, {{"1", "2"}, {"-2", "5"}}, "x 必须全部为正数"},
        {Model::Power, {{"1", "2"}, {"2", "-5"}}, "y 必须全部为正数"},
        {Model::Exponential, {{"1", "0"}, {"2", "5"}}, "y 必须全部为正数"},
        {Model::AbExponential, {{"1", "2"}, {"2", "-5"}}, "y 必须全部为正数"},
        {Model::Inverse, {{"0", "2"}, {"2", "5"}}, "x 不能为 0"},
    };
    for (const Row& row : rows) {
        const FitResult result = FitModel(row.model, PairsOf(row.data));
        EXPECT_FALSE(result.fit.has_value()) << row.message;
        EXPECT_EQ(ToUtf8(result.message), row.message);
    }
    // A constant y fits, with no correlation to show.
    const Fit flat = FitOf(Model::Linear, std::vector<Texts>{{"1", "4"}, {"2", "4"}, {"3", "4"}});
    EXPECT_EQ(Written(flat.b), "0");
    EXPECT_EQ(Written(flat.r), "none");
    EXPECT_FALSE(PredictX(flat, u"4").message.empty());
}

TEST(Regression, PairsFromLinesAndFromACopiedRange) {
    std::size_t skipped = 0;
    std::vector<Pair> pairs =
        ReadPairLines(u"1 2\n3\t4\r\n5,6\n\n 7 ,  8 \nx y\n9 10 11\n", &skipped);
    ASSERT_EQ(pairs.size(), 4U);
    EXPECT_EQ(pairs[3].xValue, 7);
    EXPECT_EQ(pairs[3].yValue, 8);
    EXPECT_EQ(skipped, 2U);

    pairs = ExtractPairs(u"x\ty\r\n1,234.5\t2\r\n3\t\r\n\t\r\n5\t¥6\r\n7\t8", &skipped);
    ASSERT_EQ(pairs.size(), 3U);
    EXPECT_EQ(pairs[0].xValue, 1234.5);
    EXPECT_EQ(pairs[1].yValue, 6);
    EXPECT_EQ(pairs[2].xValue, 7);
    EXPECT_EQ(skipped, 2U);  // the headings and the half-filled row
}

// Each model's curve, as the plotter evaluates it with A the x, gives ŷ back at random x.
TEST(Regression, TheFittedExpressionIsThePrediction) {
    constexpr Texts kData[] = {{"1", "2.1"},  {"2", "3.9"},  {"3", "8.2"},
                               {"4", "15.8"}, {"5", "33.1"}, {"6.5", "88"}};
    NullMessageSink quiet;
    Evaluator evaluator{quiet, [] { return AngleUnit::Radians; }};
    std::mt19937 random(31);
    std::uniform_real_distribution<double> within(0.5, 7.0);
    for (const ModelInfo& info : kModels) {
        const Fit fit = FitOf(info.model, kData);
        const std::u16string expression = FittedExpression(fit);
        ASSERT_FALSE(expression.empty()) << info.key;
        for (int trial = 0; trial < 20; ++trial) {
            const std::u16string x = FormatDouble(within(random), 6);
            std::u16string substituted;
            for (char16_t c : expression)
                substituted += c == u'A' ? u"(" + x + u")" : std::u16string(1, c);
            const std::optional<double> expected = PredictY(fit, x);
            ASSERT_TRUE(expected) << info.key;
            const std::optional<double> got =
                TryParseNumber(evaluator.EvaluateExpression(substituted));
            ASSERT_TRUE(got) << info.key << " " << ToUtf8(substituted);
            EXPECT_NEAR(*got, *expected, 1E-11 * std::max(1.0, std::fabs(*expected)))
                << info.key << " " << ToUtf8(substituted);
        }
    }
    constexpr Texts kLine[] = {{"0", "1"}, {"1", "-1"}, {"2", "-3"}};
    EXPECT_EQ(ToUtf8(FittedExpression(FitOf(Model::Linear, kLine))), "(1)+(-2)*A");
}

TEST(Regression, ResultRowsInOrder) {
    const Fit fit = FitOf(Model::Linear, std::vector<Texts>{{"1", "2"}, {"2", "4"}, {"3", "6.5"}});
    std::vector<std::string> names, values;
    for (const ResultRow& row : FitRows(fit)) {
        names.push_back(ToUtf8(row.name));
        values.push_back(ToUtf8(row.value));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "r", "n", "x̄", "ȳ", "Σx", "Σy", "Σxy",
                                               "Σx²", "Σy²"}));
    EXPECT_EQ(values,
              (std::vector<std::string>{"-0.333333333333333", "2.25", "0.997948715788673", "3", "2",
                                        "4.16666666666667", "6", "12.5", "29.5", "14", "62.25"}));
    EXPECT_EQ(CoefficientRowCount(fit), 4U);
}

}  // namespace
}  // namespace quorvane::statistics

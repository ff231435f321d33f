#include <gtest/gtest.h>

#include "algebra/failure.h"
#include "algebra/notation.h"
#include "tests/algebra/equivalence.h"

namespace quorvane::algebra {
namespace {

using GiNaC::ex;
using testing::Equivalent;

struct ReadCase {
    const char* text;
    ex expected;
};

TEST(Notation, ReadsStandardNotation) {
    const Variables& v = StandardVariables();
    const ex x = v.x, y = v.y, z = v.z;
    const ReadCase cases[] = {
        {"2x", 2 * x},
        {"3(x+1)", 3 * (x + 1)},
        {"(x+1)(x-1)", (x + 1) * (x - 1)},
        {"x(x+1)", x * (x + 1)},
        {"2xy z", 2 * x * y * z},
        {"x^2", GiNaC::pow(x, 2)},
        {"2x^2", 2 * GiNaC::pow(x, 2)},
        {"-x^2", -GiNaC::pow(x, 2)},
        {"-2^2", ex(-4)},
        {"2^3^2", ex(512)},
        {"2^-1", GiNaC::numeric(1, 2)},
        {"x^(1/2)", GiNaC::sqrt(x)},
        {"sqrt(x+1)", GiNaC::sqrt(x + 1)},
        {"√2x", GiNaC::sqrt(ex(2)) * x},
        {"√(x+1)", GiNaC::sqrt(x + 1)},
        {"0.125", GiNaC::numeric(1, 8)},
        {".5x", x / 2},
        {"1/2x", x / 2},
        {"pi", GiNaC::Pi},
        {"π/6", GiNaC::Pi / 6},
        {"2πx", 2 * GiNaC::Pi * x},
        {"e", GiNaC::exp(ex(1))},
        {"e^x", GiNaC::exp(x)},
        {"ex", GiNaC::exp(ex(1)) * x},
        {"exp(x)", GiNaC::exp(x)},
        {"i^2", ex(-1)},
        {"3+4i", 3 + 4 * GiNaC::I},
        {"sin(x)cos(x)", GiNaC::sin(x) * GiNaC::cos(x)},
        {"sin(x)^2", GiNaC::pow(GiNaC::sin(x), 2)},
        {"tan(x)", GiNaC::tan(x)},
        {"ln(x)", GiNaC::log(x)},
        {"log(100)", ex(2)},
        {"abs(x)", GiNaC::abs(x)},
        {"|x-1|", GiNaC::abs(x - 1)},
        {"2|x|", 2 * GiNaC::abs(x)},
        {"|x||y|", GiNaC::abs(x) * GiNaC::abs(y)},
        {"5!", ex(120)},
        {"30°", GiNaC::Pi / 6},
        {"arcsin(1/2)", GiNaC::Pi / 6},
        {" x + 1 ", x + 1},
        {"（ｘ＋１）＾２", GiNaC::pow(x + 1, 2)},
        {"２×ｘ÷４", x / 2},
        {"x−1", x - 1},
        {"2·x", 2 * x},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Equivalent(testing::Read(c.text), c.expected));
    }
}

TEST(Notation, ReadsNumbersExactly) {
    EXPECT_EQ(testing::Read("0.1") * 10, ex(1));
    EXPECT_EQ(testing::Read("123456789012345678901234567890"),
              ex(GiNaC::numeric("123456789012345678901234567890")));
    EXPECT_EQ(testing::Read("sqrt(8)"), 2 * GiNaC::sqrt(ex(2)));
    EXPECT_EQ(testing::Read("(-8)^(1/3)"), ex(-2));
    EXPECT_EQ(testing::Read("sqrt(-4)"), 2 * GiNaC::I);
    EXPECT_EQ(testing::Read("sqrt(1/3)"), GiNaC::sqrt(ex(3)) / 3);
    EXPECT_EQ(testing::Read("abs(1+i)"), GiNaC::sqrt(ex(2)));
    EXPECT_EQ(testing::Read("abs(1-sqrt(2))"), GiNaC::sqrt(ex(2)) - 1);
    EXPECT_EQ(testing::Read("arctan(sqrt(3))"), GiNaC::Pi / 3);
    EXPECT_EQ(testing::Read("arccos(-sqrt(2)/2)"), 3 * GiNaC::Pi / 4);
}

struct ErrorCase {
    const char* text;
    const char16_t* message;
};

TEST(Notation, NamesThePlaceOfAnError) {
    const ErrorCase cases[] = {
        {"", u"请输入表达式"},
        {"   ", u"请输入表达式"},
        {"(x+1", u"第 5 个字符处缺少右括号"},
        {"((x)", u"第 5 个字符处缺少右括号"},
        {"x+1)", u"第 4 个字符处有多余的右括号"},
        {"x+", u"第 3 个字符处缺少数或变量"},
        {"*x", u"第 1 个字符处的“*”无法识别"},
        {"x*/2", u"第 3 个字符处的“/”无法识别"},
        {"2 3", u"第 3 个字符处的数前缺少运算符"},
        {"x2", u"第 2 个字符处的数前缺少运算符"},
        {"1.2.3", u"第 4 个字符处的小数点多余"},
        {"x+.", u"第 3 个字符处的小数点后缺少数字"},
        {"sin x", u"第 1 个字符处的 sin 后缺少左括号"},
        {"2+sqrt 4", u"第 3 个字符处的 sqrt 后缺少左括号"},
        {"a+1", u"第 1 个字符处的“a”不是可用的变量（变量为 x、y、z）"},
        {"x+X", u"第 3 个字符处的“X”不是可用的变量（变量为 x、y、z）"},
        {"x#1", u"第 2 个字符处的“#”无法识别"},
        {"1/0", u"第 2 个字符处除数为零"},
        {"1/(x-x)", u"第 2 个字符处除数为零"},
        {"0^0", u"第 2 个字符处的 0^0 无定义"},
        {"0^(-1)", u"第 2 个字符处除数为零"},
        {"ln(0)", u"第 1 个字符处的运算无定义"},
        {"tan(pi/2)", u"第 1 个字符处的运算无定义"},
        {"|x", u"第 3 个字符处缺少绝对值的右边竖线"},
        {"x|", u"第 3 个字符处缺少数或变量"},
        {"|x|)", u"第 4 个字符处有多余的右括号"},
        {"(1/2)!", u"第 6 个字符处的阶乘只对非负整数有定义"},
        {"（ｘ＋１", u"第 5 个字符处缺少右括号"},
        {"😀+1", u"第 1 个字符处的“😀”无法识别"},
        {"x+😀+(", u"第 3 个字符处的“😀”无法识别"},
        {"😀", u"第 1 个字符处的“😀”无法识别"},
        {"(😀)(", u"第 2 个字符处的“😀”无法识别"},
        {"x，y", u"第 2 个字符处的“，”无法识别"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            testing::Read(c.text);
            ADD_FAILURE() << "no failure";
        } catch (const AlgebraFailure& failure) {
            EXPECT_EQ(failure.message(), std::u16string(c.message));
        }
    }
}

TEST(Notation, RefusesWhatWouldExplodeBeforeComputingIt) {
    const ErrorCase cases[] = {
        {"9^9^9", u"第 2 个字符处的乘方结果过大"},
        {"2^100000", u"第 2 个字符处的乘方结果过大"},
        {"(1/3)^(-100000)", u"第 6 个字符处的乘方结果过大"},
        {"5000!", u"第 5 个字符处的阶乘结果过大"},
        {"(2x+2)^20000", u"第 7 个字符处的指数过大"},
        {"2^(1/2^30)", u"第 2 个字符处的开方次数过高"},
        {"((x+1)^200)^200", u"第 12 个字符处的指数过大"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            testing::Read(c.text);
            ADD_FAILURE() << "no failure";
        } catch (const AlgebraFailure& failure) {
            EXPECT_EQ(failure.message(), std::u16string(c.message));
        }
    }
    // Large but school-sized powers are computed.
    EXPECT_EQ(testing::Read("2^1000"), ex(GiNaC::pow(GiNaC::numeric(2), 1000)));
    EXPECT_EQ(testing::Read("1^1000000000"), ex(1));
}

TEST(Notation, RefusesDeepNestingAndLongTexts) {
    const std::string deep = std::string(500, '(') + "x" + std::string(500, ')');
    EXPECT_THROW(testing::Read(deep), AlgebraFailure);
    std::string minus(600, '-');
    EXPECT_THROW(testing::Read(minus + "x"), AlgebraFailure);
    EXPECT_THROW(testing::Read(std::string(kLongestNotation + 1, '1')), AlgebraFailure);
    EXPECT_NO_THROW(testing::Read(std::string(kLongestNotation, '1')));
}

}  // namespace
}  // namespace quorvane::algebra

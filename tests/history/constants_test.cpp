// The constants against their defining sources: the SI's defining values, products of them
// computed exactly, the mathematical constants from the standard library; and every value as
// the engine writes it, so inserting one and pressing "=" gives it back.
#include "history/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "bignum/digitstrings.h"
#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane::history {
namespace {

using testing::RecordingSink;

const Constant& Named(std::u16string_view name) {
    for (const Constant& constant : Constants()) {
        if (constant.name == name) return constant;
    }
    ADD_FAILURE() << "no constant " << ToUtf8(name);
    return Constants()[0];
}

// A decimal value as digits and the power of ten of the last digit: "6.02214076E+23" is
// 602214076 × 10^15.
struct Exact {
    std::u16string digits;
    int exponent = 0;
};

Exact ReadExact(std::u16string_view text) {
    Exact exact;
    const std::size_t e = text.find(u'E');
    const std::u16string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find(u'.');
    for (char16_t c : mantissa)
        if (c != u'.') exact.digits += c;
    if (point != std::u16string_view::npos)
        exact.exponent = -static_cast<int>(mantissa.size() - point - 1);
    if (e != std::u16string_view::npos) exact.exponent += std::stoi(ToUtf8(text.substr(e + 1)));
    return exact;
}

// The exact product, then rounded to what the engine writes.
std::u16string ProductAsEngineWrites(std::u16string_view a, std::u16string_view b) {
    const Exact x = ReadExact(a), y = ReadExact(b);
    RecordingSink messages;
    const std::u16string digits = bignum::MultiplyDigitStrings(x.digits, y.digits, messages);
    const std::string text = ToUtf8(digits) + "E" + std::to_string(x.exponent + y.exponent);
    return FormatDouble(std::strtod(text.c_str(), nullptr));
}

TEST(Constants, TheSiDefiningValues) {
    // The SI Brochure (9th edition, 2019), table 1; standard gravity (3rd CGPM, 1901) and the
    // standard atmosphere (10th CGPM, 1954) by convention.
    const std::pair<std::u16string_view, std::u16string_view> defining[] = {
        {u"铯-133 超精细跃迁频率", u"9192631770"},
        {u"真空中的光速", u"299792458"},
        {u"普朗克常数", u"6.62607015E-34"},
        {u"元电荷", u"1.602176634E-19"},
        {u"玻尔兹曼常数", u"1.380649E-23"},
        {u"阿伏伽德罗常数", u"6.02214076E+23"},
        {u"发光效能", u"683"},
        {u"标准重力加速度", u"9.80665"},
        {u"标准大气压", u"101325"},
        {u"电子伏特", u"1.602176634E-19"},
    };
    for (const auto& [name, value] : defining) {
        EXPECT_EQ(ToUtf8(Named(name).value), ToUtf8(value)) << ToUtf8(name);
        EXPECT_EQ(Named(name).source, ConstantSource::SiExact) << ToUtf8(name);
    }
}

TEST(Constants, ProductsOfDefiningValuesComputedExactly) {
    const std::u16string_view avogadro = Named(u"阿伏伽德罗常数").value;
    EXPECT_EQ(ToUtf8(Named(u"摩尔气体常数").value),
              ToUtf8(ProductAsEngineWrites(avogadro, Named(u"玻尔兹曼常数").value)));
    EXPECT_EQ(ToUtf8(Named(u"法拉第常数").value),
              ToUtf8(ProductAsEngineWrites(avogadro, Named(u"元电荷").value)));
    // ħ = h/2π, with more digits than the 15 written.
    const long double h = std::strtold(ToUtf8(Named(u"普朗克常数").value).c_str(), nullptr);
    EXPECT_EQ(ToUtf8(Named(u"约化普朗克常数").value),
              ToUtf8(FormatDouble(static_cast<double>(h / (2 * std::numbers::pi_v<long double>)))));
}

TEST(Constants, MathematicalConstantsFromTheStandardLibrary) {
    const std::pair<std::u16string_view, double> constants[] = {
        {u"圆周率", std::numbers::pi},          {u"自然对数的底", std::numbers::e},
        {u"黄金分割比", std::numbers::phi},     {u"欧拉常数", std::numbers::egamma},
        {u"2 的平方根", std::numbers::sqrt2},   {u"2 的自然对数", std::numbers::ln2},
        {u"10 的自然对数", std::numbers::ln10},
    };
    for (const auto& [name, value] : constants)
        EXPECT_EQ(ToUtf8(Named(name).value), ToUtf8(FormatDouble(value))) << ToUtf8(name);
}

TEST(Constants, EveryValueEvaluatesToItself) {
    RecordingSink messages;
    Evaluator evaluator(messages, [] { return AngleUnit::Radians; });
    for (const Constant& constant : Constants()) {
        EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(std::u16string(constant.value))),
                  ToUtf8(constant.value))
            << ToUtf8(constant.name);
        EXPECT_FALSE(constant.name.empty() || constant.symbol.empty());
        EXPECT_FALSE(SourceText(constant.source).empty());
    }
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace quorvane::history

#include <gtest/gtest.h>

#include <random>

#include "algebra/complexnumbers.h"
#include "algebra/failure.h"
#include "algebra/printing.h"
#include "tests/algebra/equivalence.h"

namespace quorvane::algebra {
namespace {

using GiNaC::ex;
using GiNaC::numeric;
using testing::Equivalent;
using testing::Read;

std::u16string Shown(const ex& value) {
    return PlainText(value);
}

struct ComplexCase {
    const char* z;
    const char16_t* modulus;
    const char16_t* radians;
    const char16_t* degrees;
    const char16_t* conjugate;
};

TEST(ComplexNumbers, ModulusArgumentAndConjugateOfATable) {
    const ComplexCase cases[] = {
        {"3+4i", u"5", u"0.927295218001612", u"53.130102354156", u"3-4i"},
        {"1+i", u"√2", u"π/4", u"45", u"1-i"},
        {"-1", u"1", u"π", u"180", u"-1"},
        {"-1-i", u"√2", u"-3π/4", u"-135", u"-1+i"},
        {"1+sqrt(3)i", u"2", u"π/3", u"60", u"1-√3*i"},
        {"-sqrt(3)+i", u"2", u"5π/6", u"150", u"-√3-i"},
        {"-2i", u"2", u"-π/2", u"-90", u"2i"},
        {"(1+2i)/(1-3i)", u"√2/2", u"3π/4", u"135", u"(-1-i)/2"},
        {"(1+2i)/(3-i)", u"√2/2", u"1.42889927219073", u"81.869897645844", u"(1-7i)/10"},
    };
    for (const ComplexCase& c : cases) {
        SCOPED_TRACE(c.z);
        const ex z = ParseComplex(FromUtf8(c.z));
        EXPECT_EQ(Shown(Modulus(z)), std::u16string(c.modulus));
        EXPECT_EQ(Shown(Argument(z, AngleIn::Radians)), std::u16string(c.radians));
        EXPECT_EQ(Shown(Argument(z, AngleIn::Degrees)), std::u16string(c.degrees));
        EXPECT_EQ(Shown(Conjugate(z)), std::u16string(c.conjugate));
    }
    EXPECT_THROW(Argument(ex(0), AngleIn::Radians), AlgebraFailure);
    EXPECT_THROW(ParseComplex(u"x+i"), AlgebraFailure);
}

TEST(ComplexNumbers, PolarFormBothWays) {
    EXPECT_EQ(PolarText(Read("1+i"), AngleIn::Radians), u"√2∠π/4");
    EXPECT_EQ(PolarText(Read("1+sqrt(3)i"), AngleIn::Degrees), u"2∠60°");
    EXPECT_EQ(PolarText(Read("-1-i"), AngleIn::Radians), u"√2∠-3π/4");
    EXPECT_EQ(ParseComplex(u"2∠π/3"), 1 + GiNaC::sqrt(ex(3)) * GiNaC::I);
    EXPECT_EQ(ParseComplex(u"2∠30°"), GiNaC::sqrt(ex(3)) + GiNaC::I);
    EXPECT_EQ(ParseComplex(u"2∠30", AngleIn::Degrees), GiNaC::sqrt(ex(3)) + GiNaC::I);
    EXPECT_EQ(ParseComplex(u"√2∠-3π/4"), -1 - GiNaC::I);
    try {
        ParseComplex(u"2∠(1");
        ADD_FAILURE() << "no failure";
    } catch (const AlgebraFailure& failure) {
        // Counted in the whole text.
        EXPECT_EQ(failure.message(), u"第 5 个字符处缺少右括号");
    }
}

numeric Approximate(const ex& value) {
    return GiNaC::ex_to<numeric>(GiNaC::evalf(value));
}

// Round trips over random Gaussian rationals, fixed seed: polar and back is the same number,
// each root to the n-th power is z, z^n · z^-n is 1.
TEST(ComplexNumbers, RoundTripsOverRandomNumbers) {
    std::mt19937 random(32);
    std::uniform_int_distribution<int> part(-20, 20), denominator(1, 6), degree(2, 7);
    for (int i = 0; i < 60; ++i) {
        const ex z = GiNaC::numeric(part(random), denominator(random)) +
                     GiNaC::numeric(part(random), denominator(random)) * GiNaC::I;
        if (z.is_zero()) continue;
        SCOPED_TRACE(ToUtf8(PlainText(z)));
        for (const AngleIn angles : {AngleIn::Radians, AngleIn::Degrees}) {
            const ex back = ParseComplex(PolarText(z, angles), angles);
            EXPECT_LT(GiNaC::abs(Approximate(back - z)).to_double(), 1e-12);
        }
        const long n = degree(random);
        const std::vector<ex> roots = Roots(z, n);
        ASSERT_EQ(roots.size(), static_cast<std::size_t>(n));
        for (const ex& root : roots) {
            const numeric power = Approximate(GiNaC::pow(Approximate(root), n));
            EXPECT_LT(GiNaC::abs(power - Approximate(z)).to_double(),
                      1e-12 * std::max(1.0, GiNaC::abs(Approximate(z)).to_double()));
        }
        // The roots are distinct.
        for (std::size_t a = 0; a < roots.size(); ++a) {
            for (std::size_t b = a + 1; b < roots.size(); ++b)
                EXPECT_GT(GiNaC::abs(Approximate(roots[a] - roots[b])).to_double(), 1e-9);
        }
        EXPECT_EQ(Rectangular(IntegerPower(z, 7) * IntegerPower(z, -7)), ex(1));
    }
}

TEST(ComplexNumbers, RootsOfTheTableAreExact) {
    const std::vector<ex> cube = Roots(1, 3);
    EXPECT_EQ(Shown(cube[0]), u"1");
    EXPECT_EQ(Shown(cube[1]), u"(-1+√3*i)/2");
    EXPECT_EQ(Shown(cube[2]), u"(-1-√3*i)/2");
    const std::vector<ex> fourth = Roots(-16, 4);
    for (const ex& root : fourth)
        EXPECT_EQ(GiNaC::expand(GiNaC::pow(root, 4)), ex(-16));
    EXPECT_EQ(Shown(IntegerPower(Read("1+i"), 8)), u"16");
    EXPECT_THROW(IntegerPower(Read("1+i"), 1001), AlgebraFailure);
    EXPECT_THROW(Roots(Read("1+i"), 101), AlgebraFailure);
    EXPECT_THROW(IntegerPower(0, -1), AlgebraFailure);
}

}  // namespace
}  // namespace quorvane::algebra

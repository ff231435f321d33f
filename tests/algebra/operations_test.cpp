#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/failure.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "tests/algebra/equivalence.h"

namespace quorvane::algebra {
namespace {

using GiNaC::ex;
using testing::Equivalent;
using testing::Read;

struct Expectation {
    std::string operation, input, argument, expected;
};

// tests/algebra/data/expectations.tsv, written by scripts/write-algebra-expectations (SymPy).
std::vector<Expectation> Expectations() {
    std::ifstream file(QUORVANE_ALGEBRA_DATA "/expectations.tsv");
    std::vector<Expectation> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t'))
            fields.push_back(cell);
        fields.resize(4);
        rows.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return rows;
}

ex Computed(const Expectation& row) {
    const Variables& v = StandardVariables();
    const ex input = Read(row.input);
    if (row.operation == "expand") return Expand(input);
    if (row.operation == "factor") return Factor(input);
    if (row.operation == "simplify") return Simplify(input);
    if (row.operation == "diff") {
        if (row.argument == "y") return Derivative(input, v.y, 1);
        return Derivative(input, v.x, row.argument.empty() ? 1 : std::stoi(row.argument));
    }
    return Series(input, v.x, 0, std::stoi(row.argument));
}

TEST(Operations, AgreeWithSymPyOnEveryTableInput) {
    const std::vector<Expectation> rows = Expectations();
    ASSERT_FALSE(rows.empty());
    for (const Expectation& row : rows) {
        SCOPED_TRACE(row.operation + " " + row.input + " " + row.argument);
        const ex result = Computed(row);
        EXPECT_TRUE(Equivalent(result, Read(row.expected)))
            << ToUtf8(PlainText(result)) << " vs " << row.expected;
        // The printed result reads back as the same value.
        EXPECT_TRUE(Equivalent(Read(ToUtf8(PlainText(result))), result));
    }
}

bool IsPolynomialIn(const ex& value) {
    const Variables& v = StandardVariables();
    return value.is_polynomial(GiNaC::lst{v.x, v.y, v.z});
}

TEST(Operations, ExpandLeavesNoProductOfSums) {
    for (const Expectation& row : Expectations()) {
        if (row.operation != "expand") continue;
        SCOPED_TRACE(row.input);
        const ex result = Expand(Read(row.input));
        EXPECT_TRUE(IsPolynomialIn(result));
        EXPECT_EQ(result, GiNaC::expand(result));
    }
}

struct FormCase {
    const char* operation;
    const char* input;
    const char16_t* shown;
};

TEST(Operations, ShowTheSchoolForms) {
    const FormCase cases[] = {
        {"factor", "x^4-1", u"(x-1)(x+1)(x^2+1)"},
        {"factor", "x^2-5x+6", u"(x-3)(x-2)"},
        {"factor", "2x^2+4x+2", u"2(x+1)^2"},
        {"factor", "6x^2y-9xy^2", u"3xy(2x-3y)"},
        {"factor", "-x^2+1", u"-(x-1)(x+1)"},
        {"factor", "x^2/4-1", u"(x-2)(x+2)/4"},
        {"factor", "x^3-3x+1", u"x^3-3x+1"},
        {"expand", "(x+1)^3", u"x^3+3x^2+3x+1"},
        {"expand", "(x+sqrt(2))^2", u"x^2+2√2*x+2"},
        {"expand", "(1+2i)(3-i)", u"5+5i"},
        {"simplify", "1/3+1/6", u"1/2"},
        {"simplify", "sqrt(8)", u"2√2"},
        {"simplify", "1/(1+sqrt(2))", u"√2-1"},
        {"simplify", "(1+sqrt(5))/2", u"(1+√5)/2"},
        {"simplify", "(x^2-1)/(x-1)", u"x+1"},
        {"simplify", "sin(x)^2+cos(x)^2", u"1"},
        {"simplify", "arcsin(1/2)", u"π/6"},
        {"simplify", "-7/3", u"-7/3"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.input);
        const ex input = Read(c.input);
        const std::string op = c.operation;
        const ex result = op == "factor"   ? Factor(input)
                          : op == "expand" ? Expand(input)
                                           : Simplify(input);
        EXPECT_EQ(PlainText(result), std::u16string(c.shown));
    }
}

// A Taylor polynomial of order n ends at (x-a)^n; a zero coefficient there adds no term.
TEST(Operations, TaylorPolynomialOfOrderNEndsAtTheNthPower) {
    const Variables& v = StandardVariables();
    struct Case {
        const char* input;
        const char* at;
        int order;
        const char* polynomial;
    };
    const Case cases[] = {
        {"e^x", "0", 1, "1+x"},
        {"e^x", "0", 4, "1+x+x^2/2+x^3/6+x^4/24"},
        {"sin(x)", "0", 1, "x"},
        {"sin(x)", "0", 4, "x-x^3/6"},
        {"sin(x)", "0", 5, "x-x^3/6+x^5/120"},
        {"1/(1-x)", "0", 3, "1+x+x^2+x^3"},
        {"e^x", "1", 2, "e+e*(x-1)+e*(x-1)^2/2"},
        {"sin(x)", "pi/6", 2, "1/2+sqrt(3)/2*(x-pi/6)-(x-pi/6)^2/4"},
        {"1/(1-x)", "2", 3, "-1+(x-2)-(x-2)^2+(x-2)^3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " at " + c.at + " order " + std::to_string(c.order));
        const ex series = Series(Read(c.input), v.x, Read(c.at), c.order);
        EXPECT_TRUE(Equivalent(series, Read(c.polynomial))) << ToUtf8(PlainText(series));
    }
}

TEST(Operations, DerivativeAtAPointAndSubstitution) {
    const Variables& v = StandardVariables();
    EXPECT_EQ(Substitute(Derivative(Read("x^4"), v.x, 2), v.x, 1), ex(12));
    EXPECT_EQ(Substitute(Derivative(Read("sin(x)"), v.x, 1), v.x, Read("pi/3")),
              GiNaC::numeric(1, 2));
    EXPECT_EQ(Substitute(Read("x^2+y"), v.x, Read("sqrt(2)")), Read("2+y"));
    EXPECT_TRUE(Equivalent(Series(Read("ln(x)"), v.x, 1, 3), Read("(x-1)-(x-1)^2/2+(x-1)^3/3")));
    EXPECT_EQ(Exact(Read("sin(pi/3)")), GiNaC::sqrt(ex(3)) / 2);
    EXPECT_EQ(DecimalText(Read("pi"), 50), u"3.1415926535897932384626433832795028841971693993751");
    EXPECT_EQ(DecimalText(Read("1/3"), 5), u"0.33333");
    EXPECT_EQ(DecimalText(Read("2/3"), 5), u"0.66667");
    EXPECT_EQ(DecimalText(Read("10^30/7"), 4), u"1.429*10^29");
    EXPECT_EQ(DecimalText(Read("1/7000000"), 3), u"1.43*10^(-7)");
    EXPECT_EQ(DecimalText(Read("0.99999"), 3), u"1");
    EXPECT_EQ(DecimalText(Read("-1/8"), 10), u"-0.125");
    EXPECT_EQ(DecimalText(Read("1+i/3"), 4), u"1+0.3333i");
}

// Derivatives checked against their definition: the difference quotient at sample points.
TEST(Operations, DerivativesAgreeWithDifferenceQuotients) {
    const Variables& v = StandardVariables();
    const char* functions[] = {"x^3sin(x)", "e^(2x)/x",      "ln(x^2+1)", "sqrt(x)cos(x)",
                               "tan(x)",    "(x^2+1)/(x-3)", "abs(x)x",   "x^x"};
    for (const char* text : functions) {
        SCOPED_TRACE(text);
        const ex f = Read(text), derivative = Derivative(f, v.x, 1);
        for (const double at : {0.3, 1.1, 2.2}) {
            const double h = 1e-6;
            const auto value = [&](double a) {
                return GiNaC::ex_to<GiNaC::numeric>(GiNaC::evalf(f.subs(v.x == a))).to_double();
            };
            const double quotient = (value(at + h) - value(at - h)) / (2 * h);
            const double exact =
                GiNaC::ex_to<GiNaC::numeric>(GiNaC::evalf(derivative.subs(v.x == at))).to_double();
            EXPECT_NEAR(quotient, exact, 1e-5 * std::max(1.0, std::abs(exact)));
        }
    }
}

struct BoundCase {
    const char* name;
    std::function<ex()> run;
};

TEST(Operations, RefuseBySizeBeforeStarting) {
    const Variables& v = StandardVariables();
    const BoundCase cases[] = {
        {"expand (x+1)^10000", [] { return Expand(Read("(x+1)^10000")); }},
        {"expand (x+y+z+1)^60", [] { return Expand(Read("(x+y+z+1)^60")); }},
        {"factor degree 100", [] { return Factor(Read("x^100-1")); }},
        {"simplify (x+1)^10000", [] { return Simplify(Read("(x+1)^10000-1")); }},
        {"derivative order 101", [&] { return Derivative(Read("x"), v.x, 101); }},
        {"series order 51", [&] { return Series(Read("sin(x)"), v.x, 0, 51); }},
        {"series at a variable", [&] { return Series(Read("sin(x)"), v.x, v.y, 5); }},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.run(), AlgebraFailure);
    }
    // Just inside: a power of a sum unexpanded is fine, and so is a large school power.
    EXPECT_NO_THROW(Expand(Read("(x+1)^100")));
    EXPECT_NO_THROW(Factor(Read("(x+1)^20")));
    EXPECT_NEAR(ExpandedTermsBound(Read("(x+1)^10")), 11, 1e-6);
    EXPECT_NEAR(ExpandedTermsBound(Read("(x+y+1)^2(x-1)")), 12, 1e-6);
}

TEST(Operations, ReportFailuresInChineseNeverInGiNaCsWords) {
    const Variables& v = StandardVariables();
    try {
        Series(Read("1/x"), v.x, 0, 3);
        Series(Read("abs(x)"), v.x, 0, 3);
    } catch (const AlgebraFailure& failure) {
        EXPECT_EQ(failure.message().find(u"series"), std::u16string::npos);
    }
}

}  // namespace
}  // namespace quorvane::algebra

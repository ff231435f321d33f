#include "engine/concatenation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf.h"

namespace quorvane {
namespace {

TEST(ConcatenationPlaces, AreWhereAResultMeetsAnOperandWithoutAnOperator) {
    const struct {
        const char* text;
        std::vector<std::size_t> places;
    } rows[] = {
        {"2(3+4)", {1}},
        {"2sin30", {1}},
        {"A2", {1}},
        {"Asin30", {1}},
        {"A(1)", {1}},
        {"AA", {1}},
        {"2A", {1}},
        {"(1)(2)", {3}},
        {")2", {1}},
        {"(2)A", {3}},
        {"2ex1", {1}},
        {"2arcsin1", {1}},
        {"2*A+3(A)sin(A)", {5, 8}},
        // Operators, postfix names and exponents join nothing.
        {"2*(3+4)", {}},
        {"3x2", {}},
        {"8x1/y3", {}},
        {"2x-1", {}},
        {"5!+1", {}},
        {"1E+5", {}},
        {"1E5*2", {}},
        {"sin(A)^2", {}},
        {"-A^2+4", {}},
        {"", {}},
        {"abc", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ConcatenationPlaces(FromUtf8(row.text)), row.places) << row.text;
}

}  // namespace
}  // namespace quorvane

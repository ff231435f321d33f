#include <gtest/gtest.h>

#include <gmpxx.h>

#include <string>
#include <vector>

#include "analysis/expressionfunction.h"
#include "analysis/linear.h"
#include "analysis/resultlines.h"
#include "engine/utf.h"

namespace quorvane::analysis {
namespace {

const EntryEvaluator kEngine = [](std::u16string_view entry) {
    return EvaluateNumber(entry, [] { return AngleUnit::Radians; });
};

std::vector<std::string> Lines(const LinearSolution& solution) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < solution.unknowns.size(); ++i)
        lines.push_back(ToUtf8(UnknownLine(static_cast<int>(i) + 1, solution.unknowns[i])));
    return lines;
}

TEST(SolveLinearSystem, Cases) {
    struct Case {
        const char* name;
        const char16_t* system;
        bool exact;
        std::vector<std::string> lines;
        std::optional<Problem> problem;
    } const cases[] = {
        {"fractions", u"3 0 1; 0 4 5", true, {"x1 = 1/3 ≈ 0.333333333333333", "x2 = 1.25"}, {}},
        {"integers", u"1 1 3; 1 -1 1", true, {"x1 = 2", "x2 = 1"}, {}},
        {"decimals_exactly", u"0.1 0.2 0.3; 1 0 0.1", true, {"x1 = 0.1", "x2 = 1.45"}, {}},
        {"quotients_are_exact",
         u"1/3 0 1; 0 1 2/7",
         true,
         {"x1 = 3", "x2 = 2/7 ≈ 0.285714285714286"},
         {}},
        {"pivot_needed", u"0 1 1; 1 0 2", true, {"x1 = 2", "x2 = 1"}, {}},
        {"expressions_in_doubles", u"sin(0) 1 2; 2^1 0 1", false, {"x1 = 0.5", "x2 = 2"}, {}},
        {"inconsistent", u"1 2 3; 2 4 7", true, {}, Problem::NoSolution},
        {"underdetermined", u"1 2 3; 2 4 6", true, {}, Problem::InfinitelyMany},
        {"inconsistent_in_doubles", u"1 2 3; 2 4 2^3", false, {}, Problem::NoSolution},
        {"three_unknowns",
         u"2 1 -1 8; -3 -1 2 -11; -2 1 2 -3",
         true,
         {"x1 = 2", "x2 = 3", "x3 = -1"},
         {}},
        {"wrong_row_length", u"1 2 3; 4 5", false, {}, Problem::RowLength},
        {"one_unknown", u"1 2", false, {}, Problem::UnknownsOutOfRange},
        {"entry_does_not_evaluate", u"1 2 3; 4 5 ln(0)", false, {}, Problem::NotANumber},
        {"entry_beyond_doubles", u"1 0 1E400; 0 1 1", false, {}, Problem::NotANumber},
        {"solution_beyond_doubles", u"1E-300 0 1E300; 0 1 1", true, {}, Problem::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinearSolution solution = SolveLinearSystem(SplitSystem(c.system), kEngine);
        EXPECT_EQ(solution.problem, c.problem);
        if (c.problem) continue;
        EXPECT_EQ(solution.exact, c.exact);
        EXPECT_EQ(Lines(solution), c.lines);
    }
}

TEST(SolveLinearSystem, TenByTenHilbertIsExact) {
    // The Hilbert matrix defeats elimination in doubles; in rationals H x = 1 holds exactly.
    std::vector<std::vector<std::u16string>> rows(10);
    for (int r = 0; r < 10; ++r) {
        for (int k = 0; k < 10; ++k)
            rows[r].push_back(u"1/" + FromUtf8(std::to_string(r + k + 1)));
        rows[r].push_back(u"1");
    }
    const LinearSolution solution = SolveLinearSystem(rows, kEngine);
    ASSERT_FALSE(solution.problem);
    ASSERT_TRUE(solution.exact);
    for (int r = 0; r < 10; ++r) {
        mpq_class sum = 0;
        for (int k = 0; k < 10; ++k)
            sum += mpq_class(ToUtf8(solution.unknowns[k].exact)) / (r + k + 1);
        EXPECT_EQ(sum, 1) << r;
    }
    EXPECT_EQ(ToUtf8(solution.unknowns[0].exact), "-10");
}

TEST(SplitSystem, RowsAndEntries) {
    const auto rows = SplitSystem(u"1, 2  3;\n4\t5 6\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::u16string>{u"1", u"2", u"3"}));
    EXPECT_EQ(rows[1], (std::vector<std::u16string>{u"4", u"5", u"6"}));
}

}  // namespace
}  // namespace quorvane::analysis

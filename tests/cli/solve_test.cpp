#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

struct SolveCase {
    const char* name;
    std::vector<std::string> args;
    std::string out, err;
    int exitCode;
};

TEST(CliSolve, PrintsWhatTheWindowLists) {
    const SolveCase cases[] = {
        {"equation_with_sides", {"solve", "ln(A)=1"}, "x1 = 2.71828182845905    f = 0\n", "", 0},
        {"double_root", {"solve", "(A-1)^2"}, "x1 = 1    f = 0（重根）\n", "", 0},
        {"interval",
         {"solve", "--from", "0", "--to", "7", "sin(A)"},
         "x1 = 0    f = 0\nx2 = 3.14159265358979    f = 3.23E-15\nx3 = 6.28318530717959    f = "
         "3.31E-15\n",
         "",
         0},
        {"degrees",
         {"solve", "--degrees", "--from", "0", "--to", "90", "sin(A)=0.5"},
         "x1 = 30    f = 0\n",
         "",
         0},
        {"gradians",
         {"solve", "--gradians", "--from", "0", "--to", "150", "cos(A)"},
         "x1 = 100    f = 0\n",
         "",
         0},
        {"full_width_input",
         {"solve", "--from", "０", "--to", "５", "Ａ＾２＝２"},
         "x1 = 1.41421356237309    f = -9.99E-15\n",
         "",
         0},
        {"full_width_system",
         {"solve", "--linear", "３　０，１；０　４　５"},
         "x1 = 1/3 ≈ 0.333333333333333\nx2 = 1.25\n",
         "",
         0},
        {"leading_minus", {"solve", "--", "-A+2"}, "x1 = 2    f = 0\n", "", 0},
        {"polynomial", {"solve", "--poly", "1", "0", "1"}, "x1 = i\nx2 = -i\n", "", 0},
        {"negative_coefficients", {"solve", "--poly", "1", "-2", "1"}, "x1 = 1（2重根）\n", "", 0},
        {"exact_coefficients_exact_roots",
         {"solve", "--poly", "3", "63", "2181/4", "9765/4", "10905/2", "4293/2", "-75519/4",
          "-188487/4", "-47385", "-18225", "0"},
         "x1 = -5\nx2 = -3（4重根）\nx3 = -2.5\nx4 = -2\nx5 = -1.5\nx6 = 0\nx7 = 2\n",
         "",
         0},
        {"linear_exact",
         {"solve", "--linear", "3 0 1; 0 4 5"},
         "x1 = 1/3 ≈ 0.333333333333333\nx2 = 1.25\n",
         "",
         0},
        {"no_real_root", {"solve", "A^2+1"}, "", "区间内没有找到实根\n", 1},
        {"root_on_a_grid_sample",
         {"solve", "--from", "0", "--to", "2", "cos(A*3.14159265358979)"},
         "x1 = 0.5    f = -3.49E-15\nx2 = 1.5    f = -1.84E-16\n",
         "",
         0},
        {"beside_where_undefined",
         {"solve", "--from", "-1", "--to", "1", "ln(A)+7"},
         "x1 = 0.000911881965554516    f = 0\n",
         "",
         0},
        {"true_everywhere", {"solve", "A-A"}, "任意 A 都是解\n", "", 0},
        {"true_on_a_part", {"solve", "(A-0.3+abs(A-0.3))/2"}, "在 [-10, 0.3] 上恒为 0\n", "", 0},
        {"too_long_once_A_is_put_in",
         {"solve", "(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)+(A)-1"},
         "",
         "表达式代入后过长，无法计算\n",
         1},
        {"bounds_in_wrong_order",
         {"solve", "--from", "3", "--to", "1", "A"},
         "",
         "区间的下限必须小于上限！\n",
         1},
        {"bound_is_not_a_number",
         {"solve", "--from", "x", "A"},
         "",
         "输入的不是有效的数值或表达式！\n",
         1},
        {"malformed_expression", {"solve", "A*"}, "", "表达式在区间内无法计算！\n", 1},
        {"nowhere_evaluable",
         {"solve", "--from", "-3", "--to", "-1", "ln(A)"},
         "",
         "表达式在区间内无法计算！\n",
         1},
        {"leading_zero", {"solve", "--poly", "0", "1", "2"}, "", "首项系数不能为零！\n", 1},
        {"degree_eleven",
         {"solve", "--poly", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"},
         "",
         "多项式的次数必须在1到10之间！\n",
         1},
        {"inconsistent", {"solve", "--linear", "1 2 3; 2 4 7"}, "", "方程组无解\n", 1},
        {"underdetermined", {"solve", "--linear", "1 2 3; 2 4 6"}, "", "方程组有无穷多组解\n", 1},
        {"short_row",
         {"solve", "--linear", "1 2 3; 2 4"},
         "",
         "每个方程必须有未知数个数加一个数（系数和右边的常数）！\n",
         1},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunProcess(kCli, c.args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST(CliSolve, PolesAreNeverRoots) {
    const auto run = RunProcess(kCli, {"solve", "--from", "0", "--to", "100", "1/sin(A)=1000"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find("E+"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("x1 = 0.00100000016666674"), 0u) << run.out;
}

TEST(CliSolve, DenseRootsAreAllListedOrSaidToBeMissing) {
    auto run = RunProcess(kCli, {"solve", "--from", "-15707", "--to", "15707", "sin(A)"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 9999);
    EXPECT_EQ(run.err, "");
    run = RunProcess(kCli, {"solve", "--from", "0.000001", "--to", "1", "sin(1/A)"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "根过于密集，可能有遗漏，请缩小区间\n");
}

TEST(CliSolve, HelpAndUsage) {
    const auto help = RunProcess(kCli, {"solve", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--poly C_n ... C_0"), std::string::npos);
    const auto usage = RunProcess(kCli, {"solve"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("usage: quorvane-cli solve"), std::string::npos);
    EXPECT_NE(RunProcess(kCli, {"--help"}).out.find("quorvane-cli solve"), std::string::npos);
}

}  // namespace
}  // namespace quorvane

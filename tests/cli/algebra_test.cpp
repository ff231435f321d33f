#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

struct AlgebraCase {
    const char* name;
    std::vector<std::string> args;
    std::string out, err;
    int exitCode;
};

TEST(CliAlgebra, PrintsOneResultPerLineInTheNotation) {
    const AlgebraCase cases[] = {
        {"expand", {"algebra", "expand", "(x+1)^2"}, "x^2+2x+1\n", "", 0},
        {"several", {"algebra", "expand", "(x+1)^2", "(x-1)(x+1)"}, "x^2+2x+1\nx^2-1\n", "", 0},
        {"factor", {"algebra", "factor", "x^4-1"}, "(x-1)(x+1)(x^2+1)\n", "", 0},
        {"simplify", {"algebra", "simplify", "1/3+1/6", "sqrt(8)"}, "1/2\n2√2\n", "", 0},
        {"diff", {"algebra", "diff", "x^3sin(x)"}, "x^3cos(x)+3x^2sin(x)\n", "", 0},
        {"diff_order_at", {"algebra", "diff", "--order", "2", "--at", "1", "x^4"}, "12\n", "", 0},
        {"diff_by_y", {"algebra", "diff", "--var", "y", "x^2y+y^3"}, "x^2+3y^2\n", "", 0},
        {"series", {"algebra", "series", "sin(x)"}, "x-x^3/6+x^5/120\n", "", 0},
        {"series_order",
         {"algebra", "series", "--order", "4", "e^x"},
         "1+x+x^2/2+x^3/6+x^4/24\n",
         "",
         0},
        {"series_at",
         {"algebra", "series", "--order", "2", "--at", "1", "ln(x)"},
         "-1+x-(x-1)^2/2\n",
         "",
         0},
        {"eval_exact", {"algebra", "eval", "sin(pi/3)", "asin(1/2)"}, "√3/2\nπ/6\n", "", 0},
        {"eval_digits",
         {"algebra", "eval", "--digits", "20", "pi"},
         "3.1415926535897932385\n",
         "",
         0},
        {"subst", {"algebra", "subst", "x^2+y", "x=3", "y=1/2"}, "19/2\n", "", 0},
        {"leading_minus", {"algebra", "expand", "-x(x-1)"}, "-x^2+x\n", "", 0},
        {"engine_form", {"algebra", "diff", "--form", "engine", "x^3"}, "3*A^2\n", "", 0},
        {"rich_form",
         {"algebra", "expand", "--form", "rich", "x^2"},
         "<i>x</i><sup>2</sup>\n",
         "",
         0},
        {"complex_abs", {"algebra", "abs", "3+4i"}, "5\n", "", 0},
        {"complex_arg", {"algebra", "arg", "--degrees", "1+sqrt(3)i"}, "60\n", "", 0},
        {"complex_polar", {"algebra", "polar", "1+i"}, "√2∠π/4\n", "", 0},
        {"complex_rect", {"algebra", "rect", "2∠30°"}, "√3+i\n", "", 0},
        {"complex_roots", {"algebra", "roots", "1", "3"}, "1\n(-1+√3*i)/2\n(-1-√3*i)/2\n", "", 0},
        {"complex_pow", {"algebra", "pow", "1+i", "8"}, "16\n", "", 0},
        {"full_width", {"algebra", "expand", "（ｘ＋１）＾２"}, "x^2+2x+1\n", "", 0},
        {"parse_error", {"algebra", "expand", "(x+1"}, "", "第 5 个字符处缺少右括号\n", 1},
        {"bound", {"algebra", "expand", "(x+1)^10000"}, "", "展开后的项数过多，无法计算\n", 1},
        {"one_of_two_fails",
         {"algebra", "factor", "x^2-1", "x+"},
         "(x-1)(x+1)\n",
         "第 3 个字符处缺少数或变量\n",
         1},
        {"no_engine_form",
         {"algebra", "expand", "--form", "engine", "x+y"},
         "",
         "这个结果没有计算器的写法（含 y、z 或 i）\n",
         1},
        {"unknown_operation", {"algebra", "integrate", "x"}, "", "", 2},
        {"digits_out_of_range", {"algebra", "eval", "--digits", "51", "pi"}, "", "", 2},
    };
    for (const AlgebraCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunProcess(kCli, c.args);
        EXPECT_EQ(run.out, c.out);
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("usage: quorvane-cli algebra"), std::string::npos);
        } else {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST(CliAlgebra, ReadsEachLineOfStandardInputWhenGivenNoExpression) {
    const auto run = RunProcess(kCli, {"algebra", "factor"}, "x^2-1\n\nx^3-x\n");
    EXPECT_EQ(run.out, "(x-1)(x+1)\nx(x-1)(x+1)\n");
    EXPECT_EQ(run.err, "请输入表达式\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliAlgebra, ALineLongerThanItReadsEndsTheReadingAndFails) {
    // The lines before it are computed, it and those after it are not.
    const auto run = RunProcess(kCli, {"algebra", "factor"},
                                "x^2-1\n" + std::string(2 << 20, 'x') + "\nx^3-x\n");
    EXPECT_EQ(run.out, "(x-1)(x+1)\n");
    EXPECT_EQ(run.err, "标准输入的一行太长（超过 1 MiB），已停止读取\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(CliEval, ExactPrintsTheExactFormAfterATab) {
    const AlgebraCase cases[] = {
        {"fraction",
         {"eval", "--exact", "1/3*3", "1/3+1/6"},
         "0.999999999999999\t1\n0.5\t1/2\n",
         "",
         0},
        {"surds",
         {"eval", "--exact", "8x1/2", "(1+5x1/2)/2"},
         "2.82842712474619\t2√2\n1.61803398874989\t(1+√5)/2\n",
         "",
         0},
        {"degrees",
         {"eval", "--degrees", "--exact", "sin30", "tan60"},
         "0.5\t1/2\n1.73205080756888\t√3\n",
         "",
         0},
        {"pi", {"eval", "--exact", "arcsin0.5"}, "0.523598775598299\tπ/6\n", "", 0},
        {"none", {"eval", "--exact", "1+2", "sin1"}, "3\n0.841470984807897\n", "", 0},
        {"concatenated", {"eval", "--degrees", "--exact", "2sin30"}, "20.5\n", "", 0},
        {"failure", {"eval", "--exact", "1/0"}, "NULL\n", "除数为零\n", 1},
    };
    for (const AlgebraCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunProcess(kCli, c.args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
    const auto lines = RunProcess(kCli, {"eval", "--exact"}, "1/3*3\n2+2\n");
    EXPECT_EQ(lines.out, "0.999999999999999\t1\n4\n");
}

TEST(CliMatrix, ComputesExactly) {
    const AlgebraCase cases[] = {
        {"det", {"matrix", "det", "1 2; 3 4"}, "-2\n", "", 0},
        {"inv", {"matrix", "inv", "1 2; 3 4"}, "-2 1\n3/2 -1/2\n", "", 0},
        {"rank", {"matrix", "rank", "1 2; 2 4"}, "1\n", "", 0},
        {"mul", {"matrix", "mul", "1 2; 3 4", "0.5; 1/3"}, "7/6\n17/6\n", "", 0},
        {"solve", {"matrix", "solve", "2 1; 1 3", "3; 5"}, "4/5\n7/5\n", "", 0},
        {"pow", {"matrix", "pow", "1 1; 1 0", "10"}, "89 55\n55 34\n", "", 0},
        {"singular", {"matrix", "inv", "1 2; 2 4"}, "", "矩阵不可逆\n", 1},
        {"bad_row",
         {"matrix", "det", "1 2; 3"},
         "",
         "第一个矩阵：第 2 行有 1 个元素，第 1 行有 2 个\n",
         1},
        {"missing_operand", {"matrix", "mul", "1 2"}, "", "", 2},
    };
    for (const AlgebraCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunProcess(kCli, c.args);
        EXPECT_EQ(run.out, c.out);
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("usage: quorvane-cli matrix"), std::string::npos);
        } else {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST(CliAlgebra, HelpAndUsage) {
    const auto help = RunProcess(kCli, {"algebra", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("factor over the rationals"), std::string::npos);
    EXPECT_EQ(RunProcess(kCli, {"matrix", "--help"}).exitCode, 0);
    EXPECT_EQ(RunProcess(kCli, {"algebra"}).exitCode, 2);
    EXPECT_NE(RunProcess(kCli, {"--help"}).out.find("quorvane-cli algebra"), std::string::npos);
}

}  // namespace
}  // namespace quorvane

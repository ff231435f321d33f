#pragma once

// What each command says about itself: its usage (after a usage error, on standard error) and,
// for `quorvane-cli COMMAND --help`, the usage and what it does. The plot module shares it.

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::cli {

struct CommandHelp {
    std::string_view usage;
    std::string_view about;
};

inline constexpr CommandHelp kEvalHelp{
    "usage: quorvane-cli eval [--degrees | --gradians] [--strict] [--exact] [--] [EXPR ...]\n",
    "Evaluates each EXPR, or each line of standard input when there is none, with one\n"
    "evaluator kept across them (radians unless --degrees or --gradians; -- ends the options,\n"
    "so \"-5+3\" can be an expression). One result line each on standard output (\"NULL\" or\n"
    "an empty line after a failure), each message the calculator would show on standard error.\n"
    "With --strict, an expression with text joined to a result where an operator is missing\n"
    "(\"2(3+4)\", \"2sin30\") is refused: \"NULL\" and the message \"缺少运算符：\" with it.\n"
    "With --exact, a result with an exact form (an integer or fraction, a√b/c and sums of\n"
    "such, a rational multiple of π) that agrees with it has that form after a TAB:\n"
    "\"1/3*3\" gives \"0.999999999999999<TAB>1\", \"8x1/2\" gives \"2.82842712474619<TAB>2√2\".\n"
    "Exit 0 when every expression gave a number, 1 otherwise.\n"};

inline constexpr CommandHelp kBigHelp{
    "usage: quorvane-cli big [--digits] add|sub|mul|div A B\n"
    "       quorvane-cli big [--digits] pow BASE EXP\n"
    "       quorvane-cli big [--digits] fact N\n"
    "an operand - reads one line of standard input, @FILE reads a file\n",
    "Exact arithmetic on decimal digit strings of any length, as the big-number window\n"
    "computes it (division: \"quotient,remainder\"). --digits adds the result's digit count\n"
    "on a second line. Exit 1 after a failure.\n"};

inline constexpr CommandHelp kConvertHelp{
    "usage: quorvane-cli convert [--table FILE] CATEGORY FROM TO [VALUE ...]\n"
    "       quorvane-cli convert [--table FILE] --list [CATEGORY]\n",
    "Converts each VALUE, or each line of standard input, from unit FROM to unit TO of\n"
    "CATEGORY, as the converter window does, with the shipped table and the user's own units\n"
    "(or the table FILE alone). --list names the categories, or a category's units and their\n"
    "rates separated by a TAB. Exit 1 after any failure.\n"};

inline constexpr CommandHelp kStatsHelp{
    "usage: quorvane-cli stats [--runs | --table] [--more] [FILE]\n"
    "       quorvane-cli stats --xy [--table] [--fit "
    "linear|quadratic|log|exp|abexp|power|inverse]\n"
    "                          [--predict X] [--predict-x Y] [FILE]\n",
    "The statistics window's seven result lines for the lines of FILE or standard input, each\n"
    "an expression (--runs: the text's digit runs, --table: its TAB-separated table cells).\n"
    "--more adds the second group after them: smallest, largest, range, median, lower and\n"
    "upper quartile (medians of the halves), modes.\n"
    "--xy reads x y pairs instead, one a line (TAB, blanks or a comma between them; with\n"
    "--table the rows of a copied two-column range) and prints the fit of the model (linear\n"
    "unless --fit): a = ..., b = ..., c = ... (quadratic), r = ... (R² = ... for quadratic),\n"
    "n = ...; --predict X adds ŷ = ..., --predict-x Y adds x̂ = ... (both roots for quadratic).\n"
    "The linear and quadratic fits are exact least squares, rounded once.\n"
    "Exit 1 when a line was left out or a result has no value.\n"};

inline constexpr CommandHelp kDistHelp{
    "usage: quorvane-cli dist normal|binomial|poisson|t|chi2 pdf|cdf|upper|inv PARAMETERS X\n"
    "       quorvane-cli dist normal between MU SIGMA A B\n",
    "One value of a probability distribution, as the statistics window's 概率分布 tab gives it:\n"
    "pdf the density (for binomial and poisson the probability P(X = x)), cdf P(X <= x),\n"
    "upper P(X > x), between P(a <= X <= b), inv the x with P(X <= x) = p (for binomial and\n"
    "poisson the smallest k with P(X <= k) >= p). The parameters come first: normal MU SIGMA,\n"
    "binomial N P, poisson LAMBDA, t NU, chi2 K; every operand is an expression.\n"
    "Exit 1 when a parameter is out of range (\"n 必须是正整数\", \"p 必须在 0 和 1 之间\", "
    "...).\n"};

inline constexpr CommandHelp kSolveHelp{
    "usage: quorvane-cli solve [--degrees | --gradians] [--from LO --to HI] [--] EQUATION\n"
    "       quorvane-cli solve [--degrees | --gradians] --poly C_n ... C_0\n"
    "       quorvane-cli solve [--degrees | --gradians] --linear \"a11 ... a1n b1; ...; an1 ... "
    "ann bn\"\n",
    "Every real root of EQUATION (\"left=right\" or an expression meaning =0, in A)\n"
    "between LO and HI (default -10 and 10), every root of the polynomial\n"
    "C_n A^n + ... + C_0 (degree 1 to 10, complex roots as a+bi), or the solution of\n"
    "the linear system of 2 to 10 unknowns, exactly in fractions when every entry is\n"
    "an exact decimal. One root or unknown per line; exit 1 when there is none.\n"};

inline constexpr CommandHelp kPlotHelp{
    "usage: quorvane-cli plot [--degrees | --gradians] [--polar] [--points N] [--from LO --to HI]\n"
    "                         [--param XEXPR] [--size WxH] [--ratio R]\n"
    "                         [--window LEFT,TOP,WIDTH,HEIGHT] [--grid] [--pigrid] [--pimarks]\n"
    "                         [--open FILE.FUN|.qvplot] [--save FILE.FUN|.qvplot] [--legend]\n"
    "                         [--derivative 1|2] [--implicit \"F(A,B)=G(A,B)\"] ...\n"
    "                         [--region \"F(A,B)<G(A,B)\"] ...\n"
    "                         [--curve K] [--roots] [--extrema] [--intersect "
    "EXPR]\n"
    "                         [--integral LO,HI] [--table START,END,STEP] [--mark]\n"
    "                         -o OUT.png|.svg|.pdf|.bmp [--] [EXPR ...]\n",
    "Draws each EXPR (after the curves of the file opened) as the plot window shows it after\n"
    "\"define and draw\", each curve in its own colour, without a display, into a PNG, SVG, PDF "
    "or\n"
    "BMP picture, and prints the two label texts of each curve; --legend adds the legend,\n"
    "--derivative N the N-th derivative of each EXPR (dashed, in its colour), --implicit an\n"
    "implicit curve in A and B (B the vertical coordinate), --region the region where an\n"
    "inequality in A and B holds (<, <=, >, >=), shaded; each as often as given.\n"
    "--roots, --extrema, --intersect and --integral also print the points of interest of curve\n"
    "K (--curve, 1 for the first) over the visible range, --table its value table\n"
    "(TAB-separated); --mark draws them. A .qvplot file keeps every curve, a .FUN file curve K.\n"
    "Where a function is undefined its curve has a gap (\"部分区间无定义\" on standard error).\n"
    "Exit 1 after a failure.\n"};

inline constexpr CommandHelp kAlgebraHelp{
    "usage: quorvane-cli algebra simplify|expand|factor [OPTIONS] [--] [EXPR ...]\n"
    "       quorvane-cli algebra diff [--var V] [--order N] [--at VALUE] [OPTIONS] [--] [EXPR "
    "...]\n"
    "       quorvane-cli algebra series [--var V] [--order N] [--at VALUE] [OPTIONS] [--] "
    "[EXPR ...]\n"
    "       quorvane-cli algebra eval [--digits N] [OPTIONS] [--] [EXPR ...]\n"
    "       quorvane-cli algebra subst [OPTIONS] [--] EXPR V=VALUE ...\n"
    "       quorvane-cli algebra abs|conj|rect [OPTIONS] [--] [Z ...]\n"
    "       quorvane-cli algebra arg|polar [--degrees] [OPTIONS] [--] [Z ...]\n"
    "       quorvane-cli algebra pow|roots [OPTIONS] [--] Z N\n"
    "OPTIONS: --form plain|rich|engine|all (default plain; all: the three on one line, TABs\n"
    "         between), --degrees\n",
    "Standard notation: x, y, z as variables, implicit products (2x, (x+1)(x-1)), ^, sqrt()\n"
    "or √, i, pi or π, e, sin cos tan ln log abs with brackets. Each EXPR, or each line\n"
    "of standard input when there is none, gives one result line in the same notation (roots:\n"
    "one line per root); messages go to standard error.\n"
    "  simplify  cancel common factors, sin^2+cos^2 = 1, numbers in exact form\n"
    "  expand    multiply out (refused when the result would be too long)\n"
    "  factor    factor over the rationals: x^4-1 gives (x-1)(x+1)(x^2+1)\n"
    "  diff      the N-th derivative by V (default x, 1), its value at VALUE with --at\n"
    "  series    the Taylor polynomial of order N (default 6) at VALUE (default 0)\n"
    "  eval      the exact value, or N significant digits (up to 50) with --digits\n"
    "  subst     EXPR with each V replaced by VALUE\n"
    "  abs arg conj rect polar pow roots  complex numbers; polar input as r∠θ\n"
    "--form rich writes Qt rich text, --form engine the calculator's syntax (x as A).\n"
    "Exit status: 0 on success, 1 when a result failed, 2 on a usage error.\n"};

inline constexpr CommandHelp kMatrixHelp{
    "usage: quorvane-cli matrix det|inv|rank|transpose [--form F] [--] A\n"
    "       quorvane-cli matrix add|sub|mul|solve [--form F] [--] A B\n"
    "       quorvane-cli matrix scale [--form F] [--] K A\n"
    "       quorvane-cli matrix pow [--form F] [--] A N\n",
    "Exact results on matrices of up to 10x10 entries, written row by row: \"1 2; 3 4\"\n"
    "(entries separated by blanks or \",\", each a number in the notation of algebra). det,\n"
    "inv (\"矩阵不可逆\" for a singular matrix), rank, transpose, A+B, A-B, AxB,\n"
    "KxA, A^N and X with AX=B. One line per row, entries separated by a blank.\n"
    "Exit status: 0 on success, 1 when a result failed, 2 on a usage error.\n"};

// Whether the arguments after a command ask for its help.
inline bool AsksForHelp(const std::vector<std::string>& args) {
    return args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
}

}  // namespace quorvane::cli

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/streams.h"

#include <ostream>

#include "quorvane/version.h"

namespace quorvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: quorvane-cli eval [--degrees | --gradians] [--strict] [--exact] [--] [EXPR ...]\n"
    "       quorvane-cli big [--digits] add|sub|mul|div A B\n"
    "       quorvane-cli big [--digits] pow BASE EXP\n"
    "       quorvane-cli big [--digits] fact N\n"
    "       quorvane-cli convert [--table FILE] CATEGORY FROM TO [VALUE ...]\n"
    "       quorvane-cli convert [--table FILE] --list [CATEGORY]\n"
    "       quorvane-cli plot [OPTIONS] -o OUT.png|.svg|.pdf|.bmp [--] [EXPR ...]\n"
    "       quorvane-cli stats [--runs | --table] [--more] [FILE]\n"
    "       quorvane-cli stats --xy [--table] [--fit MODEL] [--predict X] [--predict-x Y] [FILE]\n"
    "       quorvane-cli solve [--degrees | --gradians] [--from LO --to HI] [--] EQUATION\n"
    "       quorvane-cli solve [--degrees | --gradians] --poly C_n ... C_0\n"
    "       quorvane-cli solve [--degrees | --gradians] --linear \"a11 ... b1; ...\"\n"
    "       quorvane-cli dist normal|binomial|poisson|t|chi2 pdf|cdf|upper|inv PARAMETERS X\n"
    "       quorvane-cli algebra simplify|expand|factor|diff|series|eval|subst [OPTIONS] [EXPR "
    "...]\n"
    "       quorvane-cli algebra abs|arg|conj|rect|polar|pow|roots [OPTIONS] Z ...\n"
    "       quorvane-cli matrix det|inv|rank|transpose|add|sub|mul|solve|scale|pow ...\n"
    "       quorvane-cli --help | --version\n";

constexpr const char* kHelp =
    "The Quorvane calculator's engine from a terminal.\n"
    "\n"
    "  eval    evaluate each EXPR, or each line of standard input, with one evaluator\n"
    "          (radians unless --degrees or --gradians); one result line each, messages\n"
    "          on stderr\n"
    "  big     exact arithmetic on decimal digit strings of any length\n"
    "          (--digits adds the result's digit count; an operand \"-\" reads a line of\n"
    "          standard input, \"@FILE\" a file)\n"
    "  convert convert values between the units and currencies of the table file\n"
    "          (cover.ini), each VALUE or each line of standard input\n"
    "  stats   the statistics window's seven result lines for the numbers of FILE or\n"
    "          standard input (--runs: its digit runs, --table: its table cells;\n"
    "          --more: also smallest, largest, range, median, quartiles, modes;\n"
    "          --xy: the regression of x y pairs and predictions from it)\n"
    "  solve   every real root of an equation in A on an interval, every root of a\n"
    "          polynomial, or the solution of a linear system (exact fractions)\n"
    "  dist    one value of the normal, binomial, Poisson, t or chi-squared distribution\n"
    "  plot    draw a function as the plot window shows it, into a PNG, SVG or BMP file\n"
    "  algebra simplify, expand, factor, differentiate, expand in series or evaluate exactly\n"
    "          expressions in standard notation (x, 2x, (x+1)(x-1), sqrt, pi, i); complex\n"
    "          numbers (algebra --help)\n"
    "  matrix  exact determinant, inverse, rank and products of matrices up to 10x10, and\n"
    "          solving AX=B (matrix --help)\n"
    "\n"
    "Exit status: 0 on success, 1 when a result failed, 2 on a usage error.\n"
    "See quorvane-cli(1).\n";

#if QUORVANE_PLOT
// plot reads no standard input.
int RunPlotCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out,
                   std::ostream& err) {
    return RunPlot(args, out, err);
}
#endif

#if QUORVANE_ALGEBRA
int RunAlgebraCommandByName(const std::vector<std::string>& args, std::istream& in,
                            std::ostream& out, std::ostream& err) {
    std::vector<std::string> named{"algebra"};
    named.insert(named.end(), args.begin(), args.end());
    return RunAlgebra(named, in, out, err);
}
int RunMatrixCommandByName(const std::vector<std::string>& args, std::istream& in,
                           std::ostream& out, std::ostream& err) {
    std::vector<std::string> named{"matrix"};
    named.insert(named.end(), args.begin(), args.end());
    return RunAlgebra(named, in, out, err);
}
#endif

struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);
    const CommandHelp& help;
};

constexpr Command kCommands[] = {
    {"eval", RunEval, kEvalHelp},
    {"big", RunBig, kBigHelp},
    {"convert", RunConvert, kConvertHelp},
    {"stats", RunStats, kStatsHelp},
    {"solve", RunSolve, kSolveHelp},
#if QUORVANE_DIST
    {"dist", RunDist, kDistHelp},
#endif
#if QUORVANE_PLOT
    {"plot", RunPlotCommand, kPlotHelp},
#endif
#if QUORVANE_ALGEBRA
    {"algebra", RunAlgebraCommandByName, kAlgebraHelp},
    {"matrix", RunMatrixCommandByName, kMatrixHelp},
#endif
};

}  // namespace

int RunMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    if (!args.empty()) {
        for (const Command& command : kCommands) {
            if (args[0] != command.name) continue;
            const std::vector<std::string> rest(args.begin() + 1, args.end());
            if (AsksForHelp(rest)) {
                out << command.help.usage << '\n' << command.help.about;
                return Finish(out, err, 0);
            }
            return command.run(rest, in, out, err);
        }
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n' << kHelp;
        return Finish(out, err, 0);
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "quorvane-cli " << kVersionText << '\n';
        return Finish(out, err, 0);
    }
    err << kUsage;
    return 2;
}

}  // namespace quorvane::cli

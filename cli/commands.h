#pragma once

// The terminal front end: the engine and the digit arithmetic for scripts. Each command takes its
// arguments and streams, so it runs the same from main() and from tests.

#include <iosfwd>
#include <string>
#include <vector>

#include "io/module.h"

namespace quorvane::cli {

// `eval [--degrees | --gradians] [--] [EXPR ...]`: 0 when every expression gave a number,
// 1 otherwise.
int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

// `big [--digits] add|sub|mul|div A B`, `pow BASE EXP`, `fact N`: 1 after a failure. An operand
// "-" is the next line of `in`, "@FILE" the file's text.
int RunBig(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

// `convert [--table FILE] CATEGORY FROM TO [VALUE ...]`, `convert --list [CATEGORY]`: the
// converter window's result for each value; 1 after any failure.
int RunConvert(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

// `plot [options] -o OUT [--] [EXPR]`: draws a function as the plot windows do, without a display.
// The drawing lives in the module kPlotModuleName, which RunPlot loads; RunPlotInModule is the
// command itself.
int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPlotInModule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
inline constexpr const char* kPlotModuleName = QUORVANE_MODULE_FILE("quorvane-cli-plot");

// `stats [--runs | --table] [--more] [FILE]`: the statistics window's seven result lines for the
// lines (each an expression), the digit runs or the table cells of the text; 1 when a line was left
// out or a result has no value.
int RunStats(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);

// `dist NAME pdf|cdf|upper|inv PARAMETERS X`, `dist normal between MU SIGMA A B`: one value of
// a probability distribution; 1 when the parameters or the probability are out of range.
int RunDist(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

// `solve [--degrees] [--from LO --to HI] EQUATION`, `solve --poly C_n ... C_0`,
// `solve --linear "a11 ... b1; ..."`: one root or unknown per line; 1 when there is none.
int RunSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);

// `algebra OPERATION …` and `matrix OPERATION …` (`args` start with the command's name): in the
// module kAlgebraModuleName (cli/algebraentry.h), which RunAlgebra loads.
int RunAlgebra(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

int RunMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace quorvane::cli

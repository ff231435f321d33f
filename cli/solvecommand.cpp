#include <ostream>
#include <string>
#include <vector>

#include "analysis/linear.h"
#include "analysis/solving.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/streams.h"
#include "engine/utf.h"

namespace quorvane::cli {

namespace {

int Usage(std::ostream& err) {
    err << kSolveHelp.usage;
    return 2;
}

struct Options {
    AngleUnit unit = AngleUnit::Radians;
    std::u16string lower = u"-10", upper = u"10";
    enum class Kind { Equation, Polynomial, Linear } kind = Kind::Equation;
    std::vector<std::u16string> operands;
};

std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options options;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--degrees") {
            options.unit = AngleUnit::Degrees;
        } else if (arg == "--gradians") {
            options.unit = AngleUnit::Gradians;
        } else if ((arg == "--from" || arg == "--to") && i + 1 < args.size()) {
            (arg == "--from" ? options.lower : options.upper) = FromUtf8(args[++i]);
        } else if (arg == "--poly" || arg == "--linear") {
            // Everything after is an operand, so coefficients may start with "-".
            options.kind = arg == "--poly" ? Options::Kind::Polynomial : Options::Kind::Linear;
            ++i;
            break;
        } else if (arg == "--") {
            ++i;
            break;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            break;
        }
    }
    for (; i < args.size(); ++i)
        options.operands.push_back(FromUtf8(args[i]));
    const bool rightCount = options.kind == Options::Kind::Polynomial
                                ? !options.operands.empty()
                                : options.operands.size() == 1;
    if (!rightCount) return std::nullopt;
    return options;
}

}  // namespace

int RunSolve(const std::vector<std::string>& args, std::istream&, std::ostream& out,
             std::ostream& err) {
    const std::optional<Options> options = Parse(args);
    if (!options) return Usage(err);
    const AngleUnit unit = options->unit;
    const AngleQuestion angleUnit = [unit] { return unit; };
    analysis::Answer answer;
    switch (options->kind) {
        case Options::Kind::Equation:
            answer = analysis::AnswerEquation(options->operands.front(), options->lower,
                                              options->upper, angleUnit);
            break;
        case Options::Kind::Polynomial:
            answer = analysis::AnswerPolynomial(options->operands, angleUnit);
            break;
        case Options::Kind::Linear:
            answer = analysis::AnswerLinearSystem(analysis::SplitSystem(options->operands.front()),
                                                  angleUnit);
            break;
    }
    for (const std::u16string& line : answer.lines)
        out << ToUtf8(line) << '\n';
    if (answer.problem) err << ToUtf8(analysis::Describe(*answer.problem)) << '\n';
    for (const analysis::Problem warning : answer.warnings)
        err << ToUtf8(analysis::Describe(warning)) << '\n';
    return Finish(out, err, answer.problem || answer.lines.empty() ? 1 : 0);
}

}  // namespace quorvane::cli

#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/streams.h"
#include "cli/streamsink.h"
#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "engine/widthfold.h"
#include "statistics/distributions.h"

namespace quorvane::cli {

namespace {

using statistics::Distribution;
using statistics::DistributionResult;

enum class Function { Density, Cumulative, Upper, Between, Inverse };

struct FunctionRow {
    std::string_view name;
    Function function;
    std::size_t operands;  // after the parameters
};

constexpr FunctionRow kFunctions[] = {
    {"pdf", Function::Density, 1}, {"cdf", Function::Cumulative, 1},
    {"upper", Function::Upper, 1}, {"between", Function::Between, 2},
    {"inv", Function::Inverse, 1},
};

int Usage(std::ostream& err) {
    err << kDistHelp.usage;
    return 2;
}

}  // namespace

int RunDist(const std::vector<std::string>& args, std::istream&, std::ostream& out,
            std::ostream& err) {
    if (args.size() < 2) return Usage(err);
    const statistics::DistributionInfo* info = statistics::FindDistribution(args[0]);
    const FunctionRow* row = nullptr;
    for (const FunctionRow& candidate : kFunctions) {
        if (candidate.name == args[1]) row = &candidate;
    }
    if (info == nullptr || row == nullptr) return Usage(err);
    if (row->function == Function::Between && info->kind != statistics::DistributionKind::Normal)
        return Usage(err);
    if (args.size() != 2 + info->parameterCount + row->operands) return Usage(err);

    // Each operand is an expression, as everywhere a number is asked for.
    StreamSink sink(err);
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    std::vector<double> values;
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::u16string result = evaluator.EvaluateExpression(FoldWidth(FromUtf8(args[i])));
        const std::optional<double> value =
            IsNumberText(result) == kYes ? TryParseNumber(result) : std::nullopt;
        if (!value) {
            err << "不是数：" << args[i] << '\n';
            return Finish(out, err, 1);
        }
        values.push_back(*value);
    }
    Distribution distribution{info->kind, {}};
    for (std::size_t i = 0; i < info->parameterCount; ++i)
        distribution.parameters[i] = values[i];
    const double x = values[info->parameterCount];
    DistributionResult result;
    switch (row->function) {
        case Function::Density:
            result = statistics::Density(distribution, x);
            break;
        case Function::Cumulative:
            result = statistics::Cumulative(distribution, x);
            break;
        case Function::Upper:
            result = statistics::UpperTail(distribution, x);
            break;
        case Function::Between:
            result = statistics::Between(distribution, x, values.back());
            break;
        case Function::Inverse:
            result = statistics::Inverse(distribution, x);
            break;
    }
    if (!result.value) {
        err << ToUtf8(result.message) << '\n';
        return Finish(out, err, 1);
    }
    out << FormatDoubleUtf8(*result.value) << '\n';
    return Finish(out, err, 0);
}

}  // namespace quorvane::cli

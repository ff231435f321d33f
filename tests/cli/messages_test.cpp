#include <gtest/gtest.h>

#include "cli/help.h"
#include "tests/support/process.h"
#include "tests/support/usermessages.h"

namespace quorvane {
namespace {

using testing::MessageLines;
using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

class CliEvaluationMessages : public ::testing::TestWithParam<testing::EvaluationMessages> {};

TEST_P(CliEvaluationMessages, SayWhatTheCalculatorSays) {
    const testing::EvaluationMessages& row = GetParam();
    const auto run = RunProcess(kCli, {"eval", "--", row.expression});
    EXPECT_EQ(run.err, MessageLines(row.messages));
    EXPECT_EQ(run.exitCode, row.messages.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CliEvaluationMessages,
                         ::testing::ValuesIn(testing::kEvaluationMessages),
                         [](const auto& test) { return std::string(test.param.name); });

class CliConversionMessages : public ::testing::TestWithParam<testing::ConversionMessages> {};

TEST_P(CliConversionMessages, SayWhatTheConverterSaysOnce) {
    const testing::ConversionMessages& row = GetParam();
    const auto run = RunProcess(kCli, {"convert", row.category, row.from, row.to, row.value});
    EXPECT_EQ(run.err, MessageLines(row.messages));
    EXPECT_EQ(run.exitCode, row.messages.empty() ? 0 : 1);
    // A failed conversion leaves the result empty, as the window's result label.
    if (!row.messages.empty()) {
        EXPECT_EQ(run.out, "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliConversionMessages,
                         ::testing::ValuesIn(testing::kConversionMessages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CliHelp, EveryCommandExplainsItselfOnStandardOutput) {
    struct Row {
        const char* command;
        const cli::CommandHelp& help;
    };
    const Row rows[] = {
        {"eval", cli::kEvalHelp},
        {"big", cli::kBigHelp},
        {"convert", cli::kConvertHelp},
        {"stats", cli::kStatsHelp},
        {"solve", cli::kSolveHelp},
#if QUORVANE_PLOT
        {"plot", cli::kPlotHelp},
#endif
    };
    for (const Row& row : rows) {
        for (const char* word : {"--help", "-h"}) {
            const auto run = RunProcess(kCli, {row.command, word});
            EXPECT_EQ(run.exitCode, 0) << row.command << ' ' << word;
            EXPECT_EQ(run.err, "") << row.command << ' ' << word;
            EXPECT_EQ(run.out, std::string(row.help.usage) + '\n' + std::string(row.help.about))
                << row.command << ' ' << word;
        }
    }
}

TEST(CliHelp, AnExpressionAfterTheOptionsEndIsEvaluatedNotHelp) {
    const auto run = RunProcess(kCli, {"eval", "--", "--help"});
    EXPECT_EQ(run.out, "NULL\n");
    EXPECT_EQ(run.err, "表达式错误！\n");
}

}  // namespace
}  // namespace quorvane

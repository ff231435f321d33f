#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace quorvane {
namespace {

using testing::RunProcess;

const std::string kCli = QUORVANE_CLI_PATH;

TEST(CliDist, OneValuePerCall) {
    struct Row {
        std::vector<std::string> args;
        std::string out;
    };
    const Row rows[] = {
        {{"normal", "cdf", "0", "1", "-30"}, "4.90671392714819E-198\n"},
        {{"normal", "upper", "0", "1", "1.96"}, "0.0249978951482204\n"},
        {{"normal", "between", "0", "1", "-1.96", "1.96"}, "0.950004209703559\n"},
        {{"normal", "inv", "100", "15", "0.975"}, "129.399459768101\n"},
        {{"binomial", "pdf", "10", "0.5", "5"}, "0.24609375\n"},
        {{"binomial", "inv", "10", "0.5", "0.623046875"}, "5\n"},
        {{"poisson", "cdf", "4.5", "3"}, "0.342295955834591\n"},
        {{"t", "inv", "10", "0.975"}, "2.22813885198627\n"},
        {{"chi2", "upper", "1", "3.841"}, "0.0500136837639567\n"},
        // Operands are expressions.
        {{"normal", "pdf", "0", "2^0", "0"}, "0.398942280401433\n"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args{"dist"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const auto run = RunProcess(kCli, args);
        EXPECT_EQ(run.out, row.out) << row.args[0] << " " << row.args[1];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(CliDist, BadParametersAndUsage) {
    auto run = RunProcess(kCli, {"dist", "binomial", "pdf", "2.5", "0.5", "1"});
    EXPECT_EQ(run.err, "n 必须是正整数\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exitCode, 1);
    run = RunProcess(kCli, {"dist", "binomial", "cdf", "10", "1.5", "1"});
    EXPECT_EQ(run.err, "p 必须在 0 和 1 之间\n");
    EXPECT_EQ(run.exitCode, 1);
    run = RunProcess(kCli, {"dist", "normal", "inv", "0", "1", "1"});
    EXPECT_EQ(run.err, "p 必须在 0 和 1 之间\n");
    EXPECT_EQ(run.exitCode, 1);
    run = RunProcess(kCli, {"dist", "normal", "pdf", "0", "1", "abc"});
    EXPECT_EQ(run.exitCode, 1);

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"dist"},
                                               {"dist", "gamma", "pdf", "1", "1"},
                                               {"dist", "normal", "mode", "0", "1", "1"},
                                               {"dist", "normal", "pdf", "0", "1"},
                                               {"dist", "poisson", "between", "1", "0", "2"}})
        EXPECT_EQ(RunProcess(kCli, args).exitCode, 2) << args.size();
    run = RunProcess(kCli, {"dist", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: quorvane-cli dist"), std::string::npos);
}

}  // namespace
}  // namespace quorvane

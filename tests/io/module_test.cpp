#include "io/module.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvane::testing {
namespace {

using Twice = int (*)(int);

const std::filesystem::path kModule = QUORVANE_TEST_MODULE_PATH;

TEST(Modules, TheProgramsFolderIsWhereTheTestProgramIs) {
    const std::filesystem::path folder = io::ExecutableDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::equivalent(folder, QUORVANE_TEST_PROGRAM_DIR));
}

TEST(Modules, AModulesCFunctionIsFoundAndRuns) {
    const auto twice = reinterpret_cast<Twice>(io::LoadModuleEntry(kModule, "quorvane_test_twice"));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
}

TEST(Modules, AMissingModuleOrFunctionIsNull) {
    EXPECT_EQ(io::LoadModuleEntry(kModule, "quorvane_no_such_function"), nullptr);
    EXPECT_EQ(io::LoadModuleEntry(kModule.parent_path() / "no-such-module", "quorvane_test_twice"),
              nullptr);
    // A file that is not a module.
    EXPECT_EQ(io::LoadModuleEntry(QUORVANE_TEST_NOT_A_MODULE, "quorvane_test_twice"), nullptr);
}

}  // namespace
}  // namespace quorvane::testing

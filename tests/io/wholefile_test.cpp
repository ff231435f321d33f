#include "io/wholefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/tempfolder.h"

namespace quorvane::io {
namespace {

TEST(WholeFile, ReadsAFileAndSaysWhyNot) {
    const testing::TemporaryFolder temporary("quorvane-wholefile");
    const std::string folder = temporary.path().string();
    const std::string file = folder + "/f";
    std::ofstream(file, std::ios::binary) << "12345";

    const FileRead read = ReadWholeFile(file, 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read.bytes, "12345");

    struct Case {
        std::string path;
        std::uint64_t limit;
        ReadFailure failure;
        const char* said;
    };
    const Case cases[] = {
        {file, 4, ReadFailure::TooLarge, "（超过 4 字节）"},  // refused by its size, unread
        {folder, 100, ReadFailure::Folder, "（是一个文件夹）"},
        {folder + "/missing", 100, ReadFailure::CannotOpen, "（文件不存在或无法打开）"},
#ifndef _WIN32
        // A device without end: refused once it has given more than the limit.
        {"/dev/zero", 1 << 20, ReadFailure::TooLarge, "（超过 1 MiB）"},
#endif
    };
    for (const Case& c : cases) {
        const FileRead failed = ReadWholeFile(c.path, c.limit);
        EXPECT_FALSE(failed) << c.path;
        EXPECT_EQ(failed.failure, c.failure) << c.path;
        EXPECT_EQ(DescribeFailure(failed.failure, c.limit), c.said) << c.path;
    }
    EXPECT_FALSE(IsWrittenInPlace(file));
    EXPECT_FALSE(IsWrittenInPlace(folder + "/missing"));
#ifndef _WIN32
    EXPECT_TRUE(ReadWholeFile("/dev/null", 0));  // empty, and read to its end
    EXPECT_TRUE(IsWrittenInPlace("/dev/null"));
#endif
}

}  // namespace
}  // namespace quorvane::io

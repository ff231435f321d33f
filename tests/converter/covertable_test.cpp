#include "converter/covertable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "converter/conversion.h"
#include "engine/utf.h"
#include "io/wholefile.h"
#include "tests/support/tempfolder.h"

namespace quorvane::converter {
namespace {

std::vector<std::string> Utf8(const std::vector<std::u16string>& fields) {
    std::vector<std::string> out;
    out.reserve(fields.size());
    for (const std::u16string& field : fields)
        out.push_back(ToUtf8(field));
    return out;
}

TEST(CoverFields, FollowTheDelimitedFieldRules) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> fields;
    };
    const Row rows[] = {
        {"quoted lines, CR LF", "\"1\"\r\n\"长度\"\r\n", {"1", "长度"}},
        {"LF only", "\"1\"\n\"2\"\n", {"1", "2"}},
        {"no line end at the end", "\"a\"\r\n\"b\"", {"a", "b"}},
        {"commas end fields within a line", "1,\"米\",1\r\n", {"1", "米", "1"}},
        {"unquoted runs lose their blanks", "  12 \t,  千 米 \r\n", {"12", "千 米"}},
        {"a quoted field keeps commas and blanks", "\" a, b \"\r\n", {" a, b "}},
        {"text after a closing quote is dropped", "\"x\"junk,\"y\"\r\n", {"x", "y"}},
        {"an empty line is an empty field", "\"a\"\r\n\r\n\"b\"\r\n", {"a", "", "b"}},
        {"a quoted empty field", "\"\"\r\n", {""}},
    };
    for (const Row& row : rows) {
        const auto fields = ReadFields(FromUtf8(row.text));
        ASSERT_TRUE(fields) << row.name;
        EXPECT_EQ(Utf8(*fields), row.fields) << row.name;
    }
    // A quote never closed is a file cut short, not a field running to the end.
    EXPECT_FALSE(ReadFields(u"\"a\"\r\n\"514.93"));
    EXPECT_FALSE(ReadFields(u"\""));
}

const std::string kSmallTable =
    "\"2\"\r\n\"2\"\r\n\"1\"\r\n\"长度\"\r\n\"米\"\r\n\"1\"\r\n\"厘米\"\r\n\"100\"\r\n"
    "\"空\"\r\n\"唯一\"\r\n\"1\"\r\n";

TEST(CoverTableFile, ReadsAndWritesTheSameBytes) {
    const std::optional<CoverTable> table = ParseCoverTable(kSmallTable);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->CategoryCount(), 2u);
    EXPECT_EQ(table->MaxUnitCount(), 2u);
    EXPECT_EQ(table->categories[0].name, u"长度");
    EXPECT_EQ(table->categories[0].units[1].name, u"厘米");
    EXPECT_EQ(table->categories[0].units[1].rate, u"100");
    EXPECT_EQ(WriteCoverTable(*table), kSmallTable);
    // Written with a byte-order mark and LF line ends, it reads the same.
    std::string lf = "\xEF\xBB\xBF" + kSmallTable;
    std::erase(lf, '\r');
    const std::optional<CoverTable> again = ParseCoverTable(lf);
    ASSERT_TRUE(again);
    EXPECT_EQ(WriteCoverTable(*again), kSmallTable);
}

TEST(CoverTableFile, CountsAreEightBitNumbers) {
    const auto parses = [](const std::string& count) {
        return ParseCoverTable("\"1\"\r\n\"" + count + "\"\r\n\"c\"\r\n" +
                               [&] {
                                   std::string units;
                                   for (int j = 0; j < 256; ++j)
                                       units += "\"u\"\r\n\"1\"\r\n";
                                   return units;
                               }())
            .has_value();
    };
    EXPECT_TRUE(parses("0"));
    EXPECT_TRUE(parses("255"));
    EXPECT_TRUE(parses(" 2.5 "));  // rounds half to even, as an 8-bit conversion does
    EXPECT_FALSE(parses("256"));
    EXPECT_FALSE(parses("-1"));
    EXPECT_FALSE(parses("两"));
    EXPECT_FALSE(parses(""));
}

TEST(CoverTableFile, MissingFieldsFailTheWholeTable) {
    EXPECT_FALSE(ParseCoverTable(""));
    EXPECT_FALSE(ParseCoverTable("\"2\"\r\n\"1\"\r\n"));
    // One field short: the last rate.
    EXPECT_FALSE(ParseCoverTable(kSmallTable.substr(0, kSmallTable.size() - 5)));
    EXPECT_TRUE(ParseCoverTable("\"0\"\r\n"));
}

TEST(CoverTableFile, ReadsGb18030WhenNotUtf8) {
    // "1", "1", "长度", "米", "1" as a table written on Chinese Windows.
    const std::string gb = "\"1\"\r\n\"1\"\r\n\"\xB3\xA4\xB6\xC8\"\r\n\"\xC3\xD7\"\r\n\"1\"\r\n";
    const std::optional<CoverTable> table = ParseCoverTable(gb);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->categories[0].name, u"长度");
    EXPECT_EQ(table->categories[0].units[0].name, u"米");
    EXPECT_EQ(*DecodeTableText("\xEF\xBF\xBD"), u"\uFFFD");  // valid UTF-8 stays UTF-8
    EXPECT_FALSE(DecodeTableText("\"\x81\""));  // a lead byte without its trail decodes as neither
}

std::string ShippedBytes() {
    io::FileRead file = io::ReadWholeFile(QUORVANE_SHIPPED_TABLE, kMaxTableBytes);
    return file ? std::move(*file.bytes) : std::string();
}

TEST(CoverTableFile, ACutFileIsMalformedOrReadsWhole) {
    // Cut anywhere, the shipped table is refused, or (cut only in its last line end) the same
    // table: never one with a shortened last rate.
    const std::string bytes = ShippedBytes();
    ASSERT_FALSE(bytes.empty());
    const std::optional<CoverTable> whole = ParseCoverTable(bytes);
    ASSERT_TRUE(whole);
    const std::string expected = WriteCoverTable(*whole);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::optional<CoverTable> table = ParseCoverTable(bytes.substr(0, cut));
        if (table) {
            EXPECT_EQ(WriteCoverTable(*table), expected) << "cut at " << cut;
        }
        if (cut + 2 < bytes.size()) {
            EXPECT_FALSE(table) << "cut at " << cut;
        }
    }
}

TEST(CoverTableFile, ShippedTableLoadsWithItsCategories) {
    const std::optional<std::string> bytes = ShippedBytes();
    ASSERT_FALSE(bytes->empty());
    EXPECT_TRUE(bytes->ends_with("\"\r\n"));
    const std::optional<CoverTable> table = ParseCoverTable(*bytes);
    ASSERT_TRUE(table);
    std::vector<std::u16string> names;
    for (const CoverCategory& category : table->categories) {
        names.push_back(category.name);
        ASSERT_FALSE(category.units.empty());
        EXPECT_EQ(category.units[0].rate, u"1") << ToUtf8(category.name);
        for (const CoverUnit& unit : category.units) {
            EXPECT_TRUE(TryParseNumber(unit.rate)) << ToUtf8(unit.name);
            EXPECT_TRUE(IsStorableName(unit.name));
        }
    }
    EXPECT_EQ(names,
              (std::vector<std::u16string>{u"长度", u"面积", u"体积", u"质量", u"时间", u"速度",
                                           u"压强", u"能量", u"功率", u"数据存储", u"汇率"}));
    EXPECT_EQ(WriteCoverTable(*table), *bytes);
}

TEST(CoverTableFile, UserFileFollowsTheDataFolder) {
#ifdef _WIN32
    const char* appData = std::getenv("APPDATA");
    const std::string savedAppData = appData ? appData : "";
    _putenv_s("APPDATA", "C:\\Users\\someone\\AppData\\Roaming");
    EXPECT_EQ(UserTablePath(), std::filesystem::path("C:\\Users\\someone\\AppData\\Roaming") /
                                   "Quorvane" / "cover.ini");
    _putenv_s("APPDATA", savedAppData.c_str());
#else
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(UserTablePath(), std::filesystem::path("/data/home/Quorvane/cover.ini"));
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(UserTablePath(),
              std::filesystem::path("/home/someone/.local/share/Quorvane/cover.ini"));
    setenv("HOME", savedHome.c_str(), 1);
    if (xdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
#endif
}

class UserTable : public ::testing::Test {
  protected:
    std::filesystem::path Write(const char* name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    testing::TemporaryFolder folder_{"quorvane-cover"};
    const std::filesystem::path& dir_ = folder_.path();
};

// The release the user's copy came from: one category with a dated rate, one unit of their own.
const std::string kOldRelease =
    "\"1\"\r\n\"3\"\r\n\"汇率\"\r\n\"人民币\"\r\n\"1\"\r\n"
    "\"美元\"\r\n\"0.12\"\r\n\"贝壳\"\r\n\"500\"\r\n";
// The new release: a new rate and a new category.
const std::string kNewRelease =
    "\"2\"\r\n\"2\"\r\n\"1\"\r\n\"汇率\"\r\n\"人民币\"\r\n\"1\"\r\n\"美元\"\r\n\"0.14\"\r\n"
    "\"长度\"\r\n\"米\"\r\n\"1\"\r\n";

TEST_F(UserTable, AnOldWholeCopyBecomesItsAdditionsOnTopOfTheShippedTable) {
    const std::filesystem::path shipped = Write("shipped.ini", kNewRelease);
    const std::filesystem::path user = Write("cover.ini", kOldRelease);
    const std::optional<LoadedTable> loaded = LoadTables(shipped, user);
    ASSERT_TRUE(loaded);
    // The shipped rate and category show; the user's unit stays, at the end of its category.
    EXPECT_EQ(
        WriteCoverTable(loaded->table),
        "\"2\"\r\n\"3\"\r\n\"1\"\r\n\"汇率\"\r\n\"人民币\"\r\n\"1\"\r\n\"美元\"\r\n\"0.14\"\r\n"
        "\"贝壳\"\r\n\"500\"\r\n\"长度\"\r\n\"米\"\r\n\"1\"\r\n");
    const std::string additions = WriteCoverTable(loaded->additions);
    EXPECT_EQ(additions, "\"1\"\r\n\"1\"\r\n\"汇率\"\r\n\"贝壳\"\r\n\"500\"\r\n");

    // The additions written back read the same: migrating twice changes nothing.
    Write("cover.ini", additions);
    const std::optional<LoadedTable> again = LoadTables(shipped, user);
    ASSERT_TRUE(again);
    EXPECT_EQ(WriteCoverTable(again->table), WriteCoverTable(loaded->table));
    EXPECT_EQ(WriteCoverTable(again->additions), additions);

    // A unit of a category the shipped table no longer has is kept in a category of its own.
    CoverTable extra = again->additions;
    AddUserUnit(extra, u"古代长度", {u"丈", u"0.3"});
    EXPECT_EQ(WithAdditions(*ParseCoverTable(kNewRelease), extra).categories.back().name,
              u"古代长度");
}

TEST_F(UserTable, NoUserFileReadsTheShippedTableAndABadOneFailsByName) {
    const std::filesystem::path shipped = Write("shipped.ini", kNewRelease);
    const std::optional<LoadedTable> plain = LoadTables(shipped, dir_ / "none.ini");
    ASSERT_TRUE(plain);
    EXPECT_EQ(WriteCoverTable(plain->table), kNewRelease);
    EXPECT_TRUE(plain->additions.categories.empty());

    std::filesystem::path failed;
    const std::filesystem::path user = Write("cover.ini", "\"1\"\r\n\"1\"\r\n\"汇率\"\r\n\"贝");
    EXPECT_FALSE(LoadTables(shipped, user, &failed));
    EXPECT_EQ(failed, user);
    EXPECT_FALSE(LoadTables(dir_, user, &failed));  // a folder for the shipped table
    EXPECT_EQ(failed, dir_);
}

}  // namespace
}  // namespace quorvane::converter

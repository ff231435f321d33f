// The CSV records of the export and the literal search pattern.
#include "history/historytext.h"

#include <gtest/gtest.h>

#include "engine/utf.h"

namespace quorvane::history {
namespace {

TEST(CsvRecord, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* name;
        std::vector<std::u16string_view> fields;
        std::string record;
    } cases[] = {
        {"plain fields", {u"1+2", u"3", u"2026-12-25 03:00:00"}, "1+2,3,2026-12-25 03:00:00\r\n"},
        {"Chinese in UTF-8", {u"表达式", u"结果"}, "表达式,结果\r\n"},
        {"comma", {u"a,b", u"x"}, "\"a,b\",x\r\n"},
        {"quotes doubled", {u"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
        {"line break", {u"a\nb"}, "\"a\nb\"\r\n"},
        {"leading blank", {u" 5"}, "\" 5\"\r\n"},
        {"empty field", {u"", u"NULL"}, ",NULL\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvRecord(c.fields), c.record) << c.name;
}

TEST(ContainsPattern, WildcardsAndTheEscapeAreLiteral) {
    EXPECT_EQ(ToUtf8(ContainsPattern(u"1+1")), "%1+1%");
    EXPECT_EQ(ToUtf8(ContainsPattern(u"50%_a\\b'")), "%50\\%\\_a\\\\b'%");
    EXPECT_EQ(ToUtf8(ContainsPattern(u"")), "%%");
}

}  // namespace
}  // namespace quorvane::history

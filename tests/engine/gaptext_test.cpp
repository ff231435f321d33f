#include "engine/gaptext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/utf.h"

namespace quorvane {
namespace {

std::u16string Joined(const GapText& text) {
    return std::u16string(text.Head()) + std::u16string(text.Tail());
}

// Random edits, views and single characters, each checked against a plain string.
TEST(GapText, EditsAsAPlainStringDoes) {
    std::mt19937 random(7);
    auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(random);
    };
    for (int round = 0; round < 200; ++round) {
        std::u16string expected(below(40), u'a');
        for (char16_t& c : expected)
            c = static_cast<char16_t>(u'a' + below(25));
        GapText text(GapText::CharSet(u"#AabZ"));
        text.Assign(expected);
        for (int step = 0; step < 200; ++step) {
            const std::size_t first = below(expected.size());
            const std::size_t count = below(std::min<std::size_t>(expected.size() - first, 5));
            switch (below(3)) {
                case 0: {
                    const std::u16string with(below(150), static_cast<char16_t>(u'A' + step % 26));
                    text.Replace(first, count, with);
                    expected.replace(first, count, with);
                    break;
                }
                case 1:
                    ASSERT_EQ(text.View(first, first + count), expected.substr(first, count));
                    break;
                default:
                    if (first < expected.size()) {
                        text.Set(first, u'#');
                        expected[first] = u'#';
                    }
            }
            ASSERT_EQ(text.size(), expected.size());
            for (const char16_t* probe : {u"#", u"A", u"ab", u"Z"}) {
                ASSERT_EQ(text.HoldsAnyOf(GapText::CharSet(probe)),
                          expected.find_first_of(probe) != std::u16string::npos)
                    << ToUtf8(probe);
            }
            ASSERT_EQ(Joined(text), expected) << ToUtf8(expected);
            if (!expected.empty()) {
                ASSERT_EQ(text[expected.size() - 1], expected.back());
            }
        }
        ASSERT_EQ(text.Whole(), expected);
    }
}

TEST(GapText, KnowsWhichCharactersItHolds) {
    GapText text(GapText::CharSet(u"*+-#"));
    text.Assign(u"12+34");
    EXPECT_TRUE(text.HoldsAnyOf(GapText::CharSet(u"*+")));
    EXPECT_FALSE(text.HoldsAnyOf(GapText::CharSet(u"*-")));
    text.Replace(0, 5, u"-5");
    EXPECT_TRUE(text.HoldsAnyOf(GapText::CharSet(u"-")));
    EXPECT_FALSE(text.HoldsAnyOf(GapText::CharSet(u"+")));
    text.Set(0, u'#');
    EXPECT_TRUE(text.HoldsAnyOf(GapText::CharSet(u"#")));
    EXPECT_FALSE(text.HoldsAnyOf(GapText::CharSet(u"-")));
}

}  // namespace
}  // namespace quorvane

#include "about/credits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf.h"

namespace quorvane::about {
namespace {

std::vector<std::string> Lines(const std::u16string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find(u"\r\n", from);
        lines.push_back(ToUtf8(std::u16string_view(text).substr(from, end - from)));
        if (end == std::u16string::npos) return lines;
        from = end + 2;
    }
}

TEST(CreditsText, BlocksInOrderJoinedByCrLf) {
    const std::u16string text =
        CreditsText({u"Quorvane计算器", u"2.00", u"https://example.org/", u"me@example.org"});
    EXPECT_EQ(text.find(u'\n'), text.find(u"\r\n") + 1) << "every line break is CR LF";
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Quorvane计算器 v2.00");
    EXPECT_EQ(lines[1], "----------");
    auto at = [&lines](const std::string& line) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(found, lines.end()) << line;
        return found - lines.begin();
    };
    const auto software = at("软件信息:");
    const auto web = at("网址  https://example.org/");
    const auto mail = at("信箱地址  me@example.org");
    const auto author = at("作者信息：");
    EXPECT_LT(software, web);
    EXPECT_LT(web, mail);
    EXPECT_LT(mail, author);
    EXPECT_NE(lines.back().find("发布日期"), std::string::npos);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].find('\r'), std::string::npos) << i;
}

class Scroller : public ::testing::Test {
  protected:
    // The clock starts at an arbitrary time, so nothing depends on zero.
    static constexpr std::int64_t kLoad = 50'000;
    void SetUp() override { scroller.Start(kLoad); }
    int TopAt(std::int64_t msAfterLoad) {
        scroller.AdvanceTo(kLoad + msAfterLoad);
        return scroller.Top();
    }
    CreditsScroller scroller{10000};
};

TEST_F(Scroller, StillForTwoSecondsThenEighteenTwipsEveryElevenMs) {
    EXPECT_EQ(TopAt(0), 1275);
    EXPECT_EQ(TopAt(1999), 1275);
    EXPECT_EQ(TopAt(2000), 1257);
    EXPECT_EQ(TopAt(2010), 1257);
    EXPECT_EQ(TopAt(2011), 1239);
    EXPECT_EQ(TopAt(2000 + 10 * 11), 1275 - 11 * 18);
    EXPECT_EQ(scroller.NextStepAt(), kLoad + 2000 + std::int64_t{11} * 11);
}

TEST_F(Scroller, RestartsFromTheTopAfterPassingItsHeightAndPausesFiveSeconds) {
    // Step k puts the top at 1275 - 18k; step 627 passes -10000 and puts the text back.
    const std::int64_t step626 = 2000 + 625 * 11;
    for (std::int64_t t = 0; t <= step626; t += 500)
        TopAt(t);
    EXPECT_EQ(TopAt(step626), 1275 - 626 * 18);
    EXPECT_EQ(TopAt(step626 + 11), 1275);
    EXPECT_EQ(TopAt(step626 + 11 + 4999), 1275);
    EXPECT_EQ(TopAt(step626 + 11 + 5000), 1257);
    EXPECT_EQ(TopAt(step626 + 11 + 5011), 1239);
}

TEST_F(Scroller, ATallerTextScrollsLonger) {
    CreditsScroller tall(20000);
    tall.Start(0);
    for (std::int64_t t = 0; t <= 2000 + 626 * 11; t += 500)
        tall.AdvanceTo(t);
    tall.AdvanceTo(2000 + 626 * 11);
    EXPECT_EQ(tall.Top(), 1275 - 627 * 18);
}

TEST_F(Scroller, ALateClockDoesNotMakeTheTextJump) {
    EXPECT_EQ(TopAt(2000 + 50 * 11), 1275 - 51 * 18);  // a short delay catches up
    EXPECT_EQ(TopAt(3'600'000), 1275 - 52 * 18);       // an hour asleep gives one step
    EXPECT_EQ(TopAt(3'600'011), 1275 - 53 * 18);
}

TEST(ScrollerBeforeStart, StandsStill) {
    CreditsScroller scroller(10000);
    scroller.AdvanceTo(1'000'000);
    EXPECT_EQ(scroller.Top(), 1275);
    EXPECT_FALSE(scroller.started());
}

}  // namespace
}  // namespace quorvane::about

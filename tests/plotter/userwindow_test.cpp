#include "plotter/userwindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

const UserWindow kStandard{-10, -5, 20, 10};

TEST(Mapping, UserPointsToPixelsAndBack) {
    const Extent pixels{400, 200};
    struct Row {
        Point user, pixel;
    };
    for (const Row& row : {Row{{0, 0}, {200, 100}}, Row{{-10, 5}, {0, 0}},
                           Row{{10, -5}, {400, 200}}, Row{{2.5, -1}, {250, 120}}}) {
        EXPECT_EQ(ToPixel(kStandard, pixels, row.user), row.pixel);
        EXPECT_EQ(FromPixel(kStandard, pixels, row.pixel), row.user);
    }
}

TEST(StandardWindow, SquareUnitsOriginInTheMiddle) {
    EXPECT_EQ(StandardWindow({9000, 4500}), kStandard);
    EXPECT_EQ(StandardWindow({4500, 9000}), (UserWindow{-2.5, -5, 5, 10}));
    EXPECT_FALSE(StandardWindow({0, 4500}));
    EXPECT_FALSE(StandardWindow({9000, 0}));
}

TEST(PointerWindow, OriginAtThePointedPlace) {
    // The user point (3, 2) is the surface point (3, -2).
    const UserWindow moved = WithOriginAt(kStandard, 3.0f, -2.0f);
    EXPECT_EQ(moved, (UserWindow{-13, -3, 20, 10}));
    EXPECT_EQ(FromPixel(moved, {400, 200}, ToPixel(kStandard, {400, 200}, {3, 2})), (Point{0, 0}));
}

TEST(PointerWindow, UnitLengthKeepsTheOriginsPlace) {
    const Extent outer{6000, 3000};
    // Unequal units: only the x axis changes.
    EXPECT_EQ(WithXUnitAt(kStandard, -2.0f, false, outer), (UserWindow{-5, -5, 10, 10}));
    // Equal units: the other axis follows so that units stay square on screen.
    EXPECT_EQ(WithXUnitAt(kStandard, 4.0f, true, outer), (UserWindow{-2.5, -1.25, 5, 2.5}));
    EXPECT_EQ(WithYUnitAt(kStandard, 2.0f, true, outer), (UserWindow{-5, -2.5, 10, 5}));
    EXPECT_EQ(WithYUnitAt(kStandard, 2.0f, false, outer), (UserWindow{-10, -2.5, 20, 5}));
}

TEST(PointerWindow, RelativeOriginIsTakenInSinglePrecision) {
    const UserWindow third{-5, -5, 15, 15};  // the origin a third of the way in
    const std::optional<UserWindow> w = WithYUnitAt(third, 3.0f, false, {1, 1});
    ASSERT_TRUE(w);
    const float relative = static_cast<float>(-5.0 / 15.0);
    EXPECT_EQ(w->ScaleTop, 5.0 * relative);
    EXPECT_NE(w->ScaleTop, 5.0 * (-5.0 / 15.0));
}

TEST(PointerWindow, ZeroDistanceIsTooSmall) {
    EXPECT_FALSE(WithXUnitAt(kStandard, 0.0f, true, {1, 1}));
    EXPECT_FALSE(WithYUnitAt(kStandard, -0.0f, false, {1, 1}));
}

TEST(Shift, UpAndLeft) {
    EXPECT_EQ(ShiftedUp(kStandard, 2), (UserWindow{-10, -3, 20, 10}));
    EXPECT_EQ(ShiftedLeft(kStandard, -1.5), (UserWindow{-11.5, -5, 20, 10}));
}

// Answers the prompts from a queue and records them.
struct Prompts {
    std::deque<std::u16string> answers;
    std::vector<std::u16string> asked;
    InputBox Box() {
        return [this](std::u16string_view prompt) {
            asked.emplace_back(prompt);
            std::u16string answer = answers.empty() ? u"" : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        };
    }
};

struct CustomCase {
    const char* name;
    std::deque<std::u16string> answers;
    bool complete;
    UserWindow expected;
    std::vector<std::string> messages;
    std::size_t asked;
};

class CustomWindow : public ::testing::TestWithParam<CustomCase> {};

TEST_P(CustomWindow, AppliesEachAnswerAtOnce) {
    const CustomCase& c = GetParam();
    testing::RecordingSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    Prompts prompts{c.answers, {}};
    UserWindow window = kStandard;
    EXPECT_EQ(AskCustomWindow(window, prompts.Box(), evaluator, sink), c.complete);
    EXPECT_EQ(window, c.expected);
    EXPECT_EQ(sink.messages, c.messages);
    ASSERT_EQ(prompts.asked.size(), c.asked);
    for (std::size_t i = 0; i < c.asked; ++i)
        EXPECT_EQ(prompts.asked[i], kCustomWindowPrompts[i]);
}

const CustomCase kCustomCases[] = {
    {"OnlyWidth", {u"30"}, true, {-10, -5, 30, 10}, {}, 4},
    {"AllFourTopIsNegated", {u"4", u"2*3", u"-1", u"5"}, true, {-1, -5, 4, 6}, {}, 4},
    {"NegativeWidthRefused", {u"-8"}, false, kStandard, {"宽度不可为负数！"}, 1},
    {"NegativeHeightRefused", {u"5", u"-2*3"}, false, {-10, -5, 5, 10}, {"高度不可为负数！"}, 2},
    {"NegativeEdgesAllowed", {u"", u"", u"-3", u"-4"}, true, {-3, 4, 20, 10}, {}, 4},
    {"FailureKeepsWhatWasApplied",
     {u"30", u"1/0", u"7"},
     false,
     {-10, -5, 30, 10},
     {"除数为零", "类型不匹配"},
     2},
    {"NotANumber", {u"", u"", u"x"}, false, kStandard, {"表达式错误！", "类型不匹配"}, 3},
    {"ZeroWidthRefused", {u"0"}, false, kStandard, {"无效的过程调用或参数"}, 1},
    {"ZeroHeightRefused", {u"5", u"2-2"}, false, {-10, -5, 5, 10}, {"无效的过程调用或参数"}, 2},
    {"BeyondSinglePrecision", {u"1E+300"}, false, kStandard, {"溢出"}, 1},
};
INSTANTIATE_TEST_SUITE_P(Answers, CustomWindow, ::testing::ValuesIn(kCustomCases),
                         NameOf<CustomCase>);

TEST(Shift, AmountFromAnExpression) {
    testing::RecordingSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    Prompts prompts{{u"1+1", u"", u"1/0"}, {}};
    EXPECT_EQ(AskShift(kShiftUpPrompt, prompts.Box(), evaluator), 2.0);
    EXPECT_FALSE(AskShift(kShiftLeftPrompt, prompts.Box(), evaluator));
    EXPECT_FALSE(AskShift(kShiftLeftPrompt, prompts.Box(), evaluator));
    // Only the evaluator's own message.
    EXPECT_EQ(sink.messages, std::vector<std::string>{"除数为零"});
    EXPECT_EQ(prompts.asked.front(), kShiftUpPrompt);
}

}  // namespace
}  // namespace quorvane::plotter

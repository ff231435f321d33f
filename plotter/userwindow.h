#pragma once

// The user window of a plot surface and the operations that change it, as pure functions over
// values: the windows apply the result to their surface, then clear and draw axes and ticks.
// Surface coordinates grow downwards: the user point (x, y) lies at the surface point (x, -y), so
// the visible user y runs from -(ScaleTop + ScaleHeight) at the bottom to -ScaleTop at the top.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controls/userscale.h"
#include "engine/evaluator.h"

namespace quorvane::plotter {

// The plotter calls the user scale of its surface its user window.
using UserWindow = controls::UserScale;

// A size, in the unit its user names (twips for outer sizes, pixels for inner ones).
struct Extent {
    double Width = 0.0;
    double Height = 0.0;
    bool IsEmpty() const { return !(Width > 0.0) || !(Height > 0.0); }
};

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point&) const = default;
};

// User point -> pixel of a surface `pixels` large, and back (a pointer position to the user point).
Point ToPixel(const UserWindow& window, Extent pixels, Point user);
Point FromPixel(const UserWindow& window, Extent pixels, Point pixel);

inline constexpr std::u16string_view kUnitTooSmall = u"单位长度过小！";

// `BuildStandardAxes`' window: height 10, square units, origin in the middle. Nothing for a
// surface of zero width or height.
std::optional<UserWindow> StandardWindow(Extent outerTwips);

UserWindow ShiftedUp(UserWindow window, double amount);    // `miZup`
UserWindow ShiftedLeft(UserWindow window, double amount);  // `miZleft`

// The surface point (X, Y) becomes the origin.
UserWindow WithOriginAt(UserWindow window, float X, float Y);

// |X| (|Y|) from the other axis becomes one unit; with `equalUnits` (`miZXY`) the other axis gets
// the same length on screen. The origin keeps its relative place. Nothing when the distance is 0
// ("单位长度过小！", the mode stays armed).
std::optional<UserWindow> WithXUnitAt(UserWindow window, float X, bool equalUnits, Extent outer);
std::optional<UserWindow> WithYUnitAt(UserWindow window, float Y, bool equalUnits, Extent outer);

// An input box: the answer, empty when cancelled.
using InputBox = std::function<std::u16string(std::u16string_view prompt)>;

inline constexpr std::array<std::u16string_view, 4> kCustomWindowPrompts = {
    u"请输入函数图像显示窗在自定义坐标系中的宽度！不可为负数，可以输入表达式。"
    u"不输入或取消则视为不改变此项，此项依旧保持现状。",
    u"请输入函数图像显示窗在自定义坐标系中的高度！不可为负数，可以输入表达式。"
    u"不输入或取消则视为不改变此项，此项依旧保持现状。",
    u"请输入函数图像显示窗的左边界在自定义坐标系中的X值！可以输入表达式。"
    u"不输入或取消则视为不改变此项，此项依旧保持现状。",
    u"请输入函数图像显示窗的上边界在自定义坐标系中的Y值！可以输入表达式。"
    u"不输入或取消则视为不改变此项，此项依旧保持现状。",
};
// What a negative width or height is told: the rule its prompt states.
inline constexpr std::array<std::u16string_view, 2> kNegativeExtentMessages = {u"宽度不可为负数！",
                                                                               u"高度不可为负数！"};
inline constexpr std::u16string_view kShiftUpPrompt =
    u"请输入坐标系的上移量，负值为下移，可以输入表达式。";
inline constexpr std::u16string_view kShiftLeftPrompt =
    u"请输入坐标系的左移量，负值为右移，可以输入表达式。";

// `miEHighBuild`: the four prompts in order (width, height, left x, top y); an empty answer keeps
// the item, any other is evaluated and applied to `window` at once. True when all four were
// asked: the caller then clears and draws axes and ticks. False after a failure (an answer that is
// no number, a width or height of 0 or below), whose description was shown: what was applied
// stays, and
// the surface is not redrawn.
bool AskCustomWindow(UserWindow& window, const InputBox& ask, Evaluator& evaluator,
                     MessageSink& messages);

// The amount of a shift: nothing for an empty answer or one that is no number (the evaluator has
// said why; the window stays as it is).
std::optional<double> AskShift(std::u16string_view prompt, const InputBox& ask,
                               Evaluator& evaluator);

}  // namespace quorvane::plotter

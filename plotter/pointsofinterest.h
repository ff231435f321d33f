#pragma once

// The points of interest of a graph y = f(A) over a range, found by the analysis library to the
// engine's 15 digits: the lines the analysis window (and `plot --roots ...`) lists and the marks
// on the graph. Shared by the plotter frame and the command line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/function.h"
#include "engine/messagesink.h"
#include "plotter/marks.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

struct Findings {
    std::vector<std::u16string> lines;
    // What a click on each line copies: the numbers alone, as the solver's lines do (a zero its
    // x, a point its x and y separated by a TAB, an integral its value); a line without one
    // copies as it reads.
    std::vector<std::u16string> copied;
    PlotMarks marks;

    void Add(std::u16string line, std::u16string copy) {
        lines.push_back(std::move(line));
        copied.push_back(std::move(copy));
    }
    void Add(std::u16string line) {
        copied.push_back(line);
        lines.push_back(std::move(line));
    }
};

// The x range the analysis of a graph looks at: the visible one, within the graph's samples.
std::pair<double, double> AnalysedRange(const UserWindow& window, const PlotFunction& function);

// The marks of several findings on one graph: every point, and the last shaded area.
PlotMarks MarksOf(const std::vector<const Findings*>& findings);

inline constexpr std::u16string_view kNoZeros = u"零点：可见范围内没有";
inline constexpr std::u16string_view kNoExtrema = u"极值：可见范围内没有";
inline constexpr std::u16string_view kNoCrossings = u"交点：可见范围内没有";
inline constexpr std::u16string_view kOnlyCartesian = u"分析只适用于直角坐标系中的函数 y=f(A)！";
inline constexpr std::u16string_view kNoFunction = u"请先绘制函数图像！";
inline constexpr std::u16string_view kSecondFails = u"另一函数在可见范围内不能计算！";
inline constexpr std::u16string_view kFunctionFails = u"函数在可见范围内不能计算！";
inline constexpr std::u16string_view kBoundsNotNumbers = u"积分上下限必须是数！";
inline constexpr std::u16string_view kBoundsOrder = u"积分下限必须小于上限！";

// Each returns nothing after the message that says why there is no result (f fails over the
// whole range, a second function that never evaluates, a discontinuity between the bounds).
// "零点 x=…" for each root of f on [lo, hi].
std::optional<Findings> FindZeros(const analysis::RealFunction& f, double lo, double hi,
                                  MessageSink& messages);
// "极大值 (x, y)" / "极小值 (x, y)", x to 11 digits (what a turning point's x is known to).
std::optional<Findings> FindTurningPoints(const analysis::RealFunction& f, double lo, double hi,
                                          MessageSink& messages);
// "与x轴交点 (x, 0)" for the roots, then "与y轴交点 (0, f(0))" when 0 is in the range.
std::optional<Findings> FindAxisCrossings(const analysis::RealFunction& f, double lo, double hi,
                                          MessageSink& messages);
// "交点 (x, y)" where f and g meet.
std::optional<Findings> FindCrossings(const analysis::RealFunction& f,
                                      const analysis::RealFunction& g, double lo, double hi,
                                      MessageSink& messages);
// Findings that say there is nothing (no zero, no turning point, no crossing) where some value's
// text grew too long to compute (`tooLong`) say it, as the solver does: nothing after the
// engine's message. Other findings are kept.
std::optional<Findings> UnlessTooLong(std::optional<Findings> found, bool tooLong,
                                      MessageSink& messages);
// "∫[a, b] f = … (误差≈…)", and the area shaded over `areaSamples` points.
std::optional<Findings> FindIntegral(const analysis::RealFunction& f, double a, double b,
                                     MessageSink& messages, int areaSamples = 400);

}  // namespace quorvane::plotter

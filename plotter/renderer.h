#pragma once

// The one drawing routine of the plotter, over a PlotCanvas: axes, integer ticks with their
// labels, the π marks, the unit and π grids, and the graph of the function record with the texts
// of the window's two labels. Every routine ends, whatever the window: a window whose edges leave
// -32768..32767 is refused ("坐标超出范围！"), the tick routine stops at 2500 ticks
// (" 单位长度过小！") and both leave the surface cleared; a surface of zero size draws nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluator.h"
#include "plotter/canvas.h"
#include "plotter/plotstate.h"

namespace quorvane::plotter {

inline constexpr std::u16string_view kTickLimitMessage = u" 单位长度过小！";
inline constexpr std::u16string_view kOutOfRangeMessage = u"坐标超出范围！";
inline constexpr int kTickLimit = 2500;

// Whether every edge of the window lies in -32768..32767, the range the drawing routines accept.
bool FitsSixteenBits(const UserWindow& window);

// The captions of `labfunname` and `labmaxmin`.
struct PlotLabels {
    std::u16string FunName;
    std::u16string MaxMin;
    bool operator==(const PlotLabels&) const = default;
};

PlotLabels LabelsFor(const PlotFunction& function, FunctionKind kind);

// An integer as the platform prints it: a blank before a non-negative number, one after any.
std::u16string PrintedInteger(int value);

// The π label of multiple n of π/2: "1/2π", "-3π"; empty for 0.
std::u16string PiLabel(int n);

// The graph moved `up` units up and `left` units left (`miEfunMove`); the record is not touched.
PlotFunction MovedCopy(const PlotFunction& function, double up, double left);

class Renderer {
  public:
    Renderer(PlotCanvas& canvas, const PlotColours& colours, MessageSink& messages);

    void DrawAxes();
    // False after the tick limit or a refused window; the surface is then cleared.
    bool DrawTicks();
    void DrawPiMarks();
    void DrawGrid();
    void DrawPiGrid();
    // Draws the samples in `colour` (neighbours joined when their vertical distance is less than
    // half the window height) and returns the label texts for the kind. Dashed: 6 pixels drawn,
    // 4 left out, along the curve. A set of points is drawn as a small cross at each.
    PlotLabels PlotPoints(const PlotFunction& function, FunctionKind kind, Colour colour,
                          bool dashed = false);

    // An inequality's region: each rectangle in `colour` at a quarter of its strength.
    void ShadeRegion(const std::vector<ShadedRect>& region, Colour colour);

    // `BuildStandardAxes`: the standard window, then axes and ticks, without clearing. False (and
    // nothing changed) on a surface of zero size.
    bool BuildStandardAxes();
    // After a coordinate change: `window` applied, then clear, axes, ticks.
    void ApplyWindow(const UserWindow& window);

  private:
    bool CanDraw() const;
    void DrawMarks(const PlotFunction& function, Colour colour);
    bool WindowInRange() const;
    void TickLimitReached(std::u16string_view message);

    PlotCanvas& canvas_;
    const PlotColours& colours_;
    MessageSink& messages_;
};

}  // namespace quorvane::plotter

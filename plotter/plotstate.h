#pragma once

// The plotter's process-wide model: the function record `PlotFunction` (each plot window holds a
// list of them, curvelist.h), the colour settings, the pointer modes, the switches that the frame
// keeps as checked tools (`miZXY`, `miZJiZuo`), the parametric switch of the definition dialog
// and `FunFileName`. One PlotterState is owned by the app and handed by reference to the frame,
// every plot window and the definition dialog.

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::plotter {

// A 24-bit colour. The windows draw with a QColor made from it (drawingcanvas.h) and the plot
// file writes it as "#rrggbb"; this model stays free of both.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // Red first, then green, then blue: any order will do, so that colours can be kept in a set.
    auto operator<=>(const Colour&) const = default;
};

// Each component is taken modulo 256, as the colour dialog's numbers never exceed it.
constexpr Colour Rgb(int red, int green, int blue) {
    return {static_cast<std::uint8_t>(red & 0xFF), static_cast<std::uint8_t>(green & 0xFF),
            static_cast<std::uint8_t>(blue & 0xFF)};
}

// The current function. The samples are plane coordinates for every kind of function (parametric
// and polar curves are converted when they are defined); XValues and YValues always hold the same
// number of samples, indices 0..PointCount()-1. A sample where the function is undefined is NaN (a
// gap: the curve breaks there), and YMax/YMin are taken over the defined samples. Empty until a
// definition or an opened file fills it.
struct PlotFunction {
    std::u16string FunExpr;   // y = f(A); the y(t) expression; in polar mode p(θ)
    std::u16string FunExprX;  // the x(t) (or θ) expression of a parametric function
    double XStart = 0.0;
    double XEnd = 0.0;  // after a parametric definition: XTMax
    std::vector<double> XValues;
    std::vector<double> YValues;
    double YMax = 0.0;
    double YMin = 0.0;
    double XTMax = 0.0;

    // The number of samples: at most 32767, as the definition dialog and the files allow. The
    // arrays' own size, so there is no count to keep in step with them.
    int PointCount() const { return static_cast<int>(std::min(XValues.size(), YValues.size())); }
    // `count` samples, every coordinate 0.
    void Resize(int count);
    bool operator==(const PlotFunction&) const = default;
};

// What the window's strip and the command line say once when a curve has gaps, and what a
// readout or a value table shows where the function is undefined.
inline constexpr std::u16string_view kPartlyUndefined = u"部分区间无定义";
inline constexpr std::u16string_view kUndefinedValue = u"无定义";

// A sample is drawn only where both coordinates are numbers.
inline bool SampleDefined(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}

// Whether some sample of the record is undefined.
bool HasGaps(const PlotFunction& function);

// The first and the last sample whose x is a number (a gap read from a file has none); nothing
// when no sample has one.
struct SampleSpan {
    int first = 0;
    int last = 0;
};
std::optional<SampleSpan> SpanWithX(const PlotFunction& function);

struct PlotColours {
    Colour FunctionColour = Rgb(255, 0, 0);
    Colour AxesColour = Rgb(0, 0, 255);
    Colour DerivedColour = Rgb(255, 0, 255);
    Colour TickColour = Rgb(0, 0, 0);
    Colour GridColour = Rgb(0, 255, 0);
    Colour PiTickColour = Rgb(255, 128, 0);
};

// Armed by the frame's commands, consumed by the next left-button pointer movement over a plot
// surface, in the order origin, x unit, y unit.
struct PointerModes {
    bool SettingOrigin = false;
    bool SettingXUnit = false;
    bool SettingYUnit = false;
};

// What a curve is. A new kind is one more enumerator with its rows where kinds are switched on
// (the labels, the plot file's names, what sampling it again means).
// Points: a set of (x, y) marks (data drawn beside a fitted curve), its samples the points
// themselves; nothing samples it again, a function file cannot hold it and analysis passes it by.
enum class FunctionKind { Cartesian, Polar, Parametric, ParametricPolar, Implicit, Region, Points };

// A rectangle of an inequality's region, in surface units (y downwards), shaded in its curve's
// colour.
struct ShadedRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ShadedRect&) const = default;
};

class CurveList;

struct PlotterState {
    // The curves of the window that was active when the frame closed: a frame opened again
    // starts its first window with them.
    std::shared_ptr<CurveList> KeptCurves;
    PlotColours Colours;
    PointerModes Modes;
    bool EqualUnits = true;         // x and y unit lengths kept equal when one is set by pointer
    bool PolarCoordinates = false;  // polar coordinates
    bool TraceOn = false;           // the trace's marker follows the pointer
    bool ShowLegend = true;   // "显示图例": the legend of a window with two curves or more
    bool Parametric = false;  // the dialog's `Check1`; outlives the dialog and follows opened files
    std::u16string FunFileName;

    FunctionKind Kind() const;
};

}  // namespace quorvane::plotter

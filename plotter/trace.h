#pragma once

// Where the trace's marker sits for a pointer position: on a Cartesian graph the point (x, f(x))
// at the pointer's x, f evaluated by the engine (not read off a pixel); on a parametric or polar
// curve the sample nearest to the pointer on screen. The arrow keys step from sample to sample.

#include <optional>

#include "analysis/function.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

struct TracePoint {
    Point at;        // user coordinates; y (and x for a gap read from a file) NaN where the
                     // function is undefined, which the readouts show as kUndefinedValue
    int sample = 0;  // the nearest sample, where the arrow keys step from
    bool Defined() const { return SampleDefined(at.x, at.y); }
    bool operator==(const TracePoint&) const = default;
};

// Nothing when the record is empty or x lies outside its samples; y is NaN where f fails at x.
std::optional<TracePoint> TraceAtX(const PlotFunction& function, const analysis::RealFunction& f,
                                   double x);

// The defined sample nearest to `pointer` (a surface pixel) on screen; nothing when the record
// has none.
std::optional<TracePoint> NearestSample(const PlotFunction& function, const UserWindow& window,
                                        Extent pixels, Point pointer);

// Sample `index` clamped to the record's samples; nothing for an empty record.
std::optional<TracePoint> SampleAt(const PlotFunction& function, int index);

}  // namespace quorvane::plotter

#include "plotter/trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvane::plotter {

std::optional<TracePoint> TraceAtX(const PlotFunction& function, const analysis::RealFunction& f,
                                   double x) {
    const std::optional<SampleSpan> span = SpanWithX(function);
    if (!span) return std::nullopt;
    const double first = function.XValues[span->first];
    const double last = function.XValues[span->last];
    if (x < std::min(first, last) || x > std::max(first, last)) return std::nullopt;
    const std::optional<double> y = f(x);
    const double spacing =
        span->last > span->first ? (last - first) / (span->last - span->first) : 0.0;
    const int nearest = spacing != 0.0
                            ? static_cast<int>(std::lround((x - first) / spacing)) + span->first
                            : span->first;
    return TracePoint{{x, y.value_or(std::numeric_limits<double>::quiet_NaN())},
                      std::clamp(nearest, 0, function.PointCount() - 1)};
}

std::optional<TracePoint> NearestSample(const PlotFunction& function, const UserWindow& window,
                                        Extent pixels, Point pointer) {
    const int n = function.PointCount();
    if (n < 1 || pixels.IsEmpty()) return std::nullopt;
    // Distance in pixels, without a division per sample.
    const double sx = pixels.Width / window.ScaleWidth;
    const double sy = pixels.Height / window.ScaleHeight;
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    bool any = false;
    for (int i = 0; i < n; ++i) {
        if (!SampleDefined(function.XValues[i], function.YValues[i])) continue;
        any = true;
        const double dx = (function.XValues[i] - window.ScaleLeft) * sx - pointer.x;
        const double dy = (-function.YValues[i] - window.ScaleTop) * sy - pointer.y;
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    if (!any) return std::nullopt;
    return SampleAt(function, best);
}

std::optional<TracePoint> SampleAt(const PlotFunction& function, int index) {
    const int n = function.PointCount();
    if (n < 1) return std::nullopt;
    const int i = std::clamp(index, 0, n - 1);
    return TracePoint{{function.XValues[i], function.YValues[i]}, i};
}

}  // namespace quorvane::plotter

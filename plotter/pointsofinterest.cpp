#include "plotter/pointsofinterest.h"

#include <algorithm>
#include <cmath>

#include "analysis/integral.h"
#include "analysis/problems.h"
#include "analysis/resultlines.h"
#include "analysis/scan.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::plotter {

namespace {

// A root a few rounding steps off 0 is 0: "零点 x=0", not "x=1.2E-17".
double Snapped(double value, double scale) {
    return std::fabs(value) < scale * 1e-14 ? 0.0 : value;
}

// The point at a snapped x: f there, when the snap moved it.
Point At(const analysis::RealFunction& f, double found, double scale, double y) {
    const double x = Snapped(found, scale);
    if (x != found) y = f(x).value_or(y);
    return {x, y};
}

std::u16string PairText(double x, double y, int xDigits = 15) {
    return Joined({u"(", FormatDouble(x, xDigits), u", ", FormatDouble(y), u")"});
}

// A point as a spreadsheet takes it: x, TAB, y.
std::u16string PairCopy(double x, double y, int xDigits = 15) {
    return Joined({FormatDouble(x, xDigits), u"\t", FormatDouble(y)});
}

// Where a smooth curve turns, f changes by less than its last digit over the last few digits of
// x: its x is known to about 11 digits (its y to all 15), and shown so.
constexpr int kTurningDigits = 11;

// Every value of the integrand carries the engine's rounding to 15 digits, and a sum of them one
// digit less.
constexpr int kIntegralDigits = 14;

// False (after its message) when the scan saw no value at all.
bool Evaluated(const analysis::ScanCounts& scan, std::u16string_view failure,
               MessageSink& messages) {
    if (!scan.AllFailed()) return true;
    messages.ShowMessage(failure);
    return false;
}

// Where f is zero (or f equals g) on a whole stretch: that stretch once, not a point per sample.
void ZeroRunLines(const std::vector<analysis::ZeroRun>& runs, Findings& found) {
    for (const analysis::ZeroRun& run : runs)
        found.Add(analysis::ZeroRunLine(run));
}

// Roots closer than the scan could follow: the list says it may be incomplete, as its last line
// (a note, not a failure: what was found is listed).
void TooDense(bool dense, Findings& found) {
    if (dense) found.Add(std::u16string(analysis::Describe(analysis::Problem::TooDense)));
}

}  // namespace

std::pair<double, double> AnalysedRange(const UserWindow& window, const PlotFunction& function) {
    double lo = window.ScaleLeft;
    double hi = window.ScaleLeft + window.ScaleWidth;
    if (lo > hi) std::swap(lo, hi);
    const std::optional<SampleSpan> span = SpanWithX(function);
    if (span && span->last > span->first) {
        const double first = function.XValues[span->first];
        const double last = function.XValues[span->last];
        lo = std::max(lo, std::min(first, last));
        hi = std::min(hi, std::max(first, last));
    }
    return {lo, hi};
}

PlotMarks MarksOf(const std::vector<const Findings*>& findings) {
    PlotMarks marks;
    for (const Findings* found : findings) {
        // A point found twice (a zero that is also the x axis crossing) is marked once.
        for (const PlotMark& mark : found->marks.points) {
            const auto same = [&mark](const PlotMark& known) { return known.at == mark.at; };
            if (std::none_of(marks.points.begin(), marks.points.end(), same))
                marks.points.push_back(mark);
        }
        if (!found->marks.area.empty()) marks.area = found->marks.area;
    }
    return marks;
}

namespace {

// Each root of f on [lo, hi] as a line "<label><x text>" and a mark on the x axis; none after
// the failure's message when f evaluates nowhere there.
std::optional<Findings> RootsOnTheAxis(const analysis::RealFunction& f, double lo, double hi,
                                       MessageSink& messages, std::u16string (*line)(double x),
                                       std::u16string (*copy)(double x)) {
    const analysis::RootScan scan = analysis::FindRoots(f, lo, hi);
    if (!Evaluated(scan, kFunctionFails, messages)) return std::nullopt;
    Findings found;
    ZeroRunLines(scan.zeroRuns, found);
    for (const analysis::Root& root : scan.roots) {
        const double x = Snapped(root.x, hi - lo);
        found.Add(line(x), copy(x));
        found.marks.points.push_back({{x, 0.0}, PointLabel({x, 0.0})});
    }
    TooDense(scan.dense, found);
    return found;
}

}  // namespace

std::optional<Findings> FindZeros(const analysis::RealFunction& f, double lo, double hi,
                                  MessageSink& messages) {
    std::optional<Findings> found = RootsOnTheAxis(
        f, lo, hi, messages,
        [](double x) {
            return Joined({u"零点 x=", FormatDouble(x)});
        },
        [](double x) { return FormatDouble(x); });
    if (found && found->lines.empty()) found->Add(std::u16string(kNoZeros));
    return found;
}

std::optional<Findings> FindTurningPoints(const analysis::RealFunction& f, double lo, double hi,
                                          MessageSink& messages) {
    const analysis::ExtremumScan scan = analysis::FindExtrema(f, lo, hi);
    if (!Evaluated(scan, kFunctionFails, messages)) return std::nullopt;
    Findings found;
    for (const analysis::Extremum& e : scan.extrema) {
        const Point p = At(f, e.x, hi - lo, e.y);
        found.Add(Joined({e.maximum ? u"极大值 " : u"极小值 ", PairText(p.x, p.y, kTurningDigits)}),
                  PairCopy(p.x, p.y, kTurningDigits));
        found.marks.points.push_back({p, PointLabel(p)});
    }
    if (found.lines.empty()) found.Add(std::u16string(kNoExtrema));
    return found;
}

std::optional<Findings> FindAxisCrossings(const analysis::RealFunction& f, double lo, double hi,
                                          MessageSink& messages) {
    std::optional<Findings> crossings = RootsOnTheAxis(
        f, lo, hi, messages,
        [](double x) {
            return Joined({u"与x轴交点 ", PairText(x, 0.0)});
        },
        [](double x) { return PairCopy(x, 0.0); });
    if (!crossings) return std::nullopt;
    Findings& found = *crossings;
    if (lo <= 0.0 && 0.0 <= hi) {
        if (const std::optional<double> y = f(0.0)) {
            found.Add(Joined({u"与y轴交点 ", PairText(0.0, *y)}), PairCopy(0.0, *y));
            found.marks.points.push_back({{0.0, *y}, PointLabel({0.0, *y})});
        }
    }
    if (found.lines.empty()) found.Add(std::u16string(kNoCrossings));
    return crossings;
}

std::optional<Findings> FindCrossings(const analysis::RealFunction& f,
                                      const analysis::RealFunction& g, double lo, double hi,
                                      MessageSink& messages) {
    // A second function that never evaluates is the user's typing, not the graph's.
    bool gEvaluates = false;
    for (int i = 0; i <= 64 && !gEvaluates; ++i)
        gEvaluates = g(lo + (hi - lo) * i / 64.0).has_value();
    if (!gEvaluates) {
        messages.ShowMessage(kSecondFails);
        return std::nullopt;
    }
    const analysis::IntersectionScan scan = analysis::FindIntersections(f, g, lo, hi);
    if (!Evaluated(scan, kFunctionFails, messages)) return std::nullopt;
    Findings found;
    ZeroRunLines(scan.zeroRuns, found);
    for (const analysis::Intersection& crossing : scan.points) {
        const Point p = At(f, crossing.x, hi - lo, crossing.y);
        found.Add(Joined({u"交点 ", PairText(p.x, p.y)}), PairCopy(p.x, p.y));
        found.marks.points.push_back({p, PointLabel(p)});
    }
    TooDense(scan.dense, found);
    if (found.lines.empty()) found.Add(std::u16string(kNoCrossings));
    return found;
}

std::optional<Findings> UnlessTooLong(std::optional<Findings> found, bool tooLong,
                                      MessageSink& messages) {
    if (!found || !tooLong || found->lines.size() != 1) return found;
    const std::u16string& line = found->lines.front();
    if (line != kNoZeros && line != kNoExtrema && line != kNoCrossings) return found;
    messages.ShowMessage(analysis::Describe(analysis::Problem::TooLong));
    return std::nullopt;
}

std::optional<Findings> FindIntegral(const analysis::RealFunction& f, double a, double b,
                                     MessageSink& messages, int areaSamples) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        messages.ShowMessage(kBoundsNotNumbers);
        return std::nullopt;
    }
    if (!(a < b)) {
        messages.ShowMessage(kBoundsOrder);
        return std::nullopt;
    }
    const analysis::Integral integral = analysis::Integrate(f, a, b);
    if (integral.problem) {
        std::u16string message(analysis::Describe(*integral.problem));
        if (*integral.problem != analysis::Problem::Stopped)
            message = Joined({message, u"（x≈", FormatDouble(integral.where, 6), u"）"});
        messages.ShowMessage(message);
        return std::nullopt;
    }
    Findings found;
    found.Add(Joined({u"∫[", FormatDouble(a), u", ", FormatDouble(b), u"] f(A)dA=",
                      FormatDouble(integral.value, kIntegralDigits), u"  误差≈",
                      FormatDouble(integral.error, 2)}),
              FormatDouble(integral.value, kIntegralDigits));
    const int n = std::max(2, areaSamples);
    for (int i = 0; i < n; ++i) {
        const double x = i == n - 1 ? b : a + (b - a) * i / (n - 1);
        if (const std::optional<double> y = f(x)) found.marks.area.push_back({x, *y});
    }
    return found;
}

}  // namespace quorvane::plotter

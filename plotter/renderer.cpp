#include "plotter/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "engine/operations.h"

namespace quorvane::plotter {

namespace {

constexpr double kLowest = -32768.0;
constexpr double kHighest = 32767.0;

std::u16string IntegerText(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

int Truncated(double value) {
    return static_cast<int>(std::trunc(value));
}

// A tenth of the window size, both rounded to integers first (halves to even). A step of 0 (a
// window narrower than ten units far from the origin) would divide by zero: it becomes 1.
int TenthStep(double size) {
    const int step = static_cast<int>(std::nearbyint(size)) / 10;
    return step == 0 ? 1 : step;
}

bool InRange(double value) {
    return std::isfinite(value) && value >= kLowest && value <= kHighest;
}

// A label's start moved just inside the span [low, low + extent] it would stick out of, so the
// labels at the edges are read whole rather than cut in half.
double Inside(double at, double size, double low, double extent) {
    return std::max(low, std::min(at, low + extent - size));
}

// A label to print and the rectangle its characters take (blanks around it left out), in
// surface units. Labels are printed only where their rectangles meet no label already placed.
struct TickLabel {
    double x, y;
    std::u16string text;
    double left, top, right, bottom;
    bool placed = false;
};

TickLabel MakeLabel(const PlotCanvas& canvas, double x, double y, std::u16string text,
                    double height) {
    const std::size_t first = text.find_first_not_of(u' ');
    const std::size_t last = text.find_last_not_of(u' ');
    const std::u16string_view ink = first == std::u16string::npos
                                        ? std::u16string_view()
                                        : std::u16string_view(text).substr(first, last - first + 1);
    const double start = x + canvas.TextWidth(std::u16string_view(text).substr(0, first));
    const double end = start + canvas.TextWidth(ink);
    const double bottom = y + height;
    return {x,
            y,
            std::move(text),
            std::min(start, end),
            std::min(y, bottom),
            std::max(start, end),
            std::max(y, bottom)};
}

// Whether two labels lie on one another or closer side by side than `gap`: labels that only touch
// read as one number ("10" and "11" as "1011").
bool Overlap(const TickLabel& a, const TickLabel& b, double gap) {
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom && b.top < a.bottom;
}

// Places each label in turn unless it would lie on one placed before, or closer than `gap`.
void PlaceLabels(std::vector<TickLabel*>& order, double gap) {
    std::vector<const TickLabel*> placed;
    for (TickLabel* label : order) {
        const bool free =
            std::none_of(placed.begin(), placed.end(),
                         [label, gap](const TickLabel* p) { return Overlap(*label, *p, gap); });
        if (!free) continue;
        label->placed = true;
        placed.push_back(label);
    }
}

}  // namespace

std::u16string PrintedInteger(int value) {
    std::u16string text = value >= 0 ? u" " : u"";
    text += IntegerText(value);
    text += u' ';
    return text;
}

std::u16string PiLabel(int n) {
    if (n == 0) return {};
    if (n % 2 != 0) return IntegerText(n) + u"/2π";
    return IntegerText(n / 2) + u"π";
}

PlotLabels LabelsFor(const PlotFunction& function, FunctionKind kind) {
    const std::u16string yMax = FormatDouble(function.YMax);
    const std::u16string yMin = FormatDouble(function.YMin);
    switch (kind) {
        case FunctionKind::Polar:
            return {u"p= " + function.FunExpr, u"pmax=" + yMax + u" pmin=" + yMin};
        case FunctionKind::Parametric:
            return {u"X= " + function.FunExprX + u"  Y=" + function.FunExpr,
                    u"Ymax=" + yMax + u" Ymin=" + yMin};
        case FunctionKind::ParametricPolar:
            return {u"θ= " + function.FunExprX + u"  p=" + function.FunExpr,
                    u"pmax=" + yMax + u" pmin=" + yMin};
        case FunctionKind::Implicit:
            return {u"隐函数 " + function.FunExpr, {}};
        case FunctionKind::Region:
            return {u"不等式 " + function.FunExpr, {}};
        case FunctionKind::Points:
            return {u"数据点 " + IntegerText(function.PointCount()) + u" 个", {}};
        case FunctionKind::Cartesian:
            break;
    }
    return {u"Y= " + function.FunExpr, u"Ymax=" + yMax + u" Ymin=" + yMin};
}

PlotFunction MovedCopy(const PlotFunction& function, double up, double left) {
    PlotFunction moved = function;
    for (double& x : moved.XValues)
        x -= left;
    for (double& y : moved.YValues)
        y += up;
    return moved;
}

Renderer::Renderer(PlotCanvas& canvas, const PlotColours& colours, MessageSink& messages)
    : canvas_(canvas), colours_(colours), messages_(messages) {}

bool Renderer::CanDraw() const {
    const UserWindow w = canvas_.Window();
    return !canvas_.InnerPixels().IsEmpty() && std::isfinite(w.ScaleLeft) &&
           std::isfinite(w.ScaleTop) && std::isfinite(w.ScaleWidth) &&
           std::isfinite(w.ScaleHeight) && w.ScaleWidth != 0.0 && w.ScaleHeight != 0.0;
}

bool FitsSixteenBits(const UserWindow& w) {
    return InRange(w.ScaleLeft) && InRange(w.ScaleLeft + w.ScaleWidth) && InRange(w.ScaleTop) &&
           InRange(w.ScaleTop + w.ScaleHeight);
}

bool Renderer::WindowInRange() const {
    return FitsSixteenBits(canvas_.Window());
}

void Renderer::TickLimitReached(std::u16string_view message) {
    messages_.ShowMessage(message);
    canvas_.Clear();
}

void Renderer::DrawAxes() {
    if (!CanDraw()) return;
    const UserWindow w = canvas_.Window();
    canvas_.Line(w.ScaleLeft, 0.0, w.ScaleLeft + w.ScaleWidth, 0.0, colours_.AxesColour);
    canvas_.Line(0.0, w.ScaleTop, 0.0, w.ScaleTop + w.ScaleHeight, colours_.AxesColour);
}

namespace {

// The tick grid: the first tick is the multiple of the step nearest the edge on the
// origin's side, and the step is 1 unless the edge is more than 20 units from the origin.
struct TickGrid {
    int left, top, stepX, stepY;
};

TickGrid TickGridOf(const UserWindow& w) {
    TickGrid g{Truncated(w.ScaleLeft), Truncated(w.ScaleTop), 1, 1};
    if (std::abs(g.left) > 20) {
        g.stepX = TenthStep(w.ScaleWidth);
        g.left /= g.stepX;
    }
    if (std::abs(g.top) > 20) {
        g.stepY = TenthStep(w.ScaleHeight);
        g.top /= g.stepY;
    }
    g.left *= g.stepX;
    g.top *= g.stepY;
    return g;
}

// The integer labels that are printed, in the order y labels, x labels, the origin's "0": each
// one where it lies on no label placed before it (the origin's first, then x from the left, then
// y from the top), so labels never lie on one another at any zoom. None past the tick limit.
std::vector<TickLabel> PlacedTickLabels(const PlotCanvas& canvas, const UserWindow& w,
                                        const TickGrid& g) {
    const Extent cell = canvas.CharacterCell();
    std::vector<TickLabel> yLabels, xLabels;
    int count = 1;
    // Every y label starts in one column left of the y axis, as wide as the first x tick's text.
    const double labelColumn = -static_cast<double>(IntegerText(g.left).size()) * cell.Width;
    for (int y = g.top; y < w.ScaleTop + w.ScaleHeight; y += g.stepY) {
        if (y % g.stepY == 0 && y != 0) {
            const double at = static_cast<double>(y);
            yLabels.push_back(
                MakeLabel(canvas, labelColumn,
                          Inside(at - cell.Height / 2.0, cell.Height, w.ScaleTop, w.ScaleHeight),
                          PrintedInteger(static_cast<int>(-y)), cell.Height));
        }
        if (++count > kTickLimit) return {};
    }
    for (int x = g.left; x < w.ScaleLeft + w.ScaleWidth; x += g.stepX) {
        if (x % g.stepX == 0 && x != 0) {
            std::u16string label = PrintedInteger(static_cast<int>(x));
            const double width = canvas.TextWidth(label);
            xLabels.push_back(MakeLabel(
                canvas,
                Inside(static_cast<double>(x) - cell.Width, width, w.ScaleLeft, w.ScaleWidth),
                cell.Height / 2.0, std::move(label), cell.Height));
        }
        if (++count > kTickLimit) return {};
    }
    TickLabel origin =
        MakeLabel(canvas, -2.0 * cell.Width, cell.Height / 2.0, PrintedInteger(0), cell.Height);
    std::vector<TickLabel*> order{&origin};
    for (TickLabel& label : xLabels)
        order.push_back(&label);
    for (TickLabel& label : yLabels)
        order.push_back(&label);
    PlaceLabels(order, cell.Width / 2.0);
    std::vector<TickLabel> placed;
    for (const std::vector<TickLabel>* labels : {&yLabels, &xLabels}) {
        for (const TickLabel& label : *labels) {
            if (label.placed) placed.push_back(label);
        }
    }
    placed.push_back(origin);
    return placed;
}

}  // namespace

bool Renderer::DrawTicks() {
    if (!CanDraw()) return false;
    if (!WindowInRange()) {
        TickLimitReached(kOutOfRangeMessage);
        return false;
    }
    const UserWindow w = canvas_.Window();
    const TickGrid g = TickGridOf(w);
    int count = 1;
    for (int y = g.top; y < w.ScaleTop + w.ScaleHeight; y += g.stepY) {
        const double at = static_cast<double>(y);
        canvas_.Line(0.0, at, w.ScaleWidth / 50.0, at, colours_.TickColour);
        if (++count > kTickLimit) {
            TickLimitReached(kTickLimitMessage);
            return false;
        }
    }
    for (int x = g.left; x < w.ScaleLeft + w.ScaleWidth; x += g.stepX) {
        const double at = static_cast<double>(x);
        canvas_.Line(at, 0.0, at, -w.ScaleHeight / 50.0, colours_.TickColour);
        if (++count > kTickLimit) {
            TickLimitReached(kTickLimitMessage);
            return false;
        }
    }
    for (const TickLabel& label : PlacedTickLabels(canvas_, w, g))
        canvas_.Print(label.x, label.y, label.text);
    return true;
}

void Renderer::DrawPiMarks() {
    if (!CanDraw()) return;
    if (!WindowInRange()) {
        messages_.ShowMessage(kOutOfRangeMessage);
        return;
    }
    const UserWindow w = canvas_.Window();
    const Extent cell = canvas_.CharacterCell();
    const double q = kPi / 2.0;
    // The π labels have their own row under the integer labels (which take half a cell to one
    // and a half below the axis), each centred on its mark; one that would run into the label
    // before it is left out, so none lies on another.
    const double row = Inside(1.5 * cell.Height, cell.Height, w.ScaleTop, w.ScaleHeight);
    double free = -std::numeric_limits<double>::infinity();
    const std::vector<TickLabel> ticks = PlacedTickLabels(canvas_, w, TickGridOf(w));
    for (double x = std::trunc(w.ScaleLeft / q) * q; x < w.ScaleLeft + w.ScaleWidth; x += q) {
        canvas_.Line(x, 0.0, x, -w.ScaleHeight / 50.0, colours_.PiTickColour);
        const int n = static_cast<int>(std::nearbyint(x / q));
        if (n == 0) continue;
        std::u16string label = PiLabel(n);
        const double width = canvas_.TextWidth(label);
        const double start = Inside(x - width / 2.0, width, w.ScaleLeft, w.ScaleWidth);
        if (start < free) continue;
        // Nor on an integer label (the y labels reach down to this row near the axis).
        const TickLabel pi = MakeLabel(canvas_, start, row, std::move(label), cell.Height);
        if (std::any_of(ticks.begin(), ticks.end(), [&pi, &cell](const TickLabel& t) {
                return Overlap(pi, t, cell.Width / 2.0);
            }))
            continue;
        canvas_.Print(start, row, pi.text);
        free = start + width + cell.Width;  // one blank cell between two labels
    }
    // The origin's "0" is the integer labels' (DrawTicks), printed once, not again here.
}

void Renderer::DrawGrid() {
    if (!CanDraw()) return;
    if (WindowInRange()) {
        const UserWindow w = canvas_.Window();
        const double right = w.ScaleLeft + w.ScaleWidth;
        const double bottom = w.ScaleTop + w.ScaleHeight;
        for (int y = Truncated(w.ScaleTop); y < bottom; ++y) {
            canvas_.Line(w.ScaleLeft, static_cast<double>(y), right, static_cast<double>(y),
                         colours_.GridColour);
        }
        for (int x = Truncated(w.ScaleLeft); x < right; ++x) {
            canvas_.Line(static_cast<double>(x), w.ScaleTop, static_cast<double>(x), bottom,
                         colours_.GridColour);
        }
    }
    DrawAxes();
    DrawTicks();
}

void Renderer::DrawPiGrid() {
    if (!CanDraw()) return;
    if (WindowInRange()) {
        const UserWindow w = canvas_.Window();
        const double q = kPi / 2.0;
        for (double x = std::trunc(w.ScaleLeft / q) * q; x < w.ScaleLeft + w.ScaleWidth; x += q) {
            canvas_.Line(x, w.ScaleTop, x, w.ScaleTop + w.ScaleHeight, colours_.GridColour);
        }
    }
    DrawAxes();
    DrawTicks();
}

PlotLabels Renderer::PlotPoints(const PlotFunction& function, FunctionKind kind, Colour colour,
                                bool dashed) {
    if (kind == FunctionKind::Points) {
        DrawMarks(function, colour);
        return LabelsFor(function, kind);
    }
    if (CanDraw()) {
        // Neighbours further apart than half the window height stay unjoined (a pole).
        const double join = std::fabs(canvas_.Window().ScaleHeight) / 2.0;
        const int count = function.PointCount();
        const std::vector<double>& xs = function.XValues;
        const std::vector<double>& ys = function.YValues;
        // Where along the curve a dash is, in pixels.
        const Extent pixels = canvas_.InnerPixels();
        const UserWindow w = canvas_.Window();
        const double sx = pixels.Width / w.ScaleWidth;
        const double sy = pixels.Height / w.ScaleHeight;
        constexpr double kDash = 6.0, kPeriod = 10.0;
        double along = 0.0;
        // An undefined sample is a gap: neither it nor a line to it is drawn.
        for (int i = 0; i < count; ++i) {
            if (!SampleDefined(xs[i], ys[i])) continue;
            const bool joined =
                i > 0 && SampleDefined(xs[i - 1], ys[i - 1]) && std::fabs(ys[i] - ys[i - 1]) < join;
            const bool on = !dashed || std::fmod(along, kPeriod) < kDash;
            if (on) canvas_.Point(xs[i], -ys[i], colour);
            if (joined && on) canvas_.Line(xs[i], -ys[i], xs[i - 1], -ys[i - 1], colour);
            if (dashed && i + 1 < count && SampleDefined(xs[i + 1], ys[i + 1]))
                along += std::hypot((xs[i + 1] - xs[i]) * sx, (ys[i + 1] - ys[i]) * sy);
        }
    }
    return LabelsFor(function, kind);
}

void Renderer::ShadeRegion(const std::vector<ShadedRect>& region, Colour colour) {
    if (!CanDraw()) return;
    for (const ShadedRect& r : region)
        canvas_.Shade(r.x, r.y, r.width, r.height, colour, 0.25);
}

void Renderer::DrawMarks(const PlotFunction& function, Colour colour) {
    if (!CanDraw()) return;
    // A cross three pixels each way from the point, the same size at every zoom.
    const Extent pixels = canvas_.InnerPixels();
    const UserWindow w = canvas_.Window();
    const double dx = 3.0 * std::fabs(w.ScaleWidth) / pixels.Width;
    const double dy = 3.0 * std::fabs(w.ScaleHeight) / pixels.Height;
    const int count = function.PointCount();
    for (int i = 0; i < count; ++i) {
        const double x = function.XValues[i], y = -function.YValues[i];
        if (!SampleDefined(x, y)) continue;
        canvas_.Line(x - dx, y - dy, x + dx, y + dy, colour);
        canvas_.Line(x - dx, y + dy, x + dx, y - dy, colour);
        canvas_.Point(x, y, colour);
    }
}

bool Renderer::BuildStandardAxes() {
    const std::optional<UserWindow> window = StandardWindow(canvas_.OuterTwips());
    if (!window || canvas_.InnerPixels().IsEmpty()) return false;
    canvas_.SetWindow(*window);
    DrawAxes();
    DrawTicks();
    return true;
}

void Renderer::ApplyWindow(const UserWindow& window) {
    if (canvas_.InnerPixels().IsEmpty()) return;
    canvas_.SetWindow(window);
    canvas_.Clear();
    DrawAxes();
    DrawTicks();
}

}  // namespace quorvane::plotter

#include "plotter/implicit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"

namespace quorvane::plotter {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A record holds at most 32767 samples: a segment takes at most three.
constexpr std::size_t kMaxSegments = 32767 / 3;

struct Segment {
    double x1, y1, x2, y2;
};

// F on a grid of (columns + 1) × (rows + 1) nodes from (left, bottom), steps dx, dy.
class Grid {
  public:
    Grid(const std::u16string& f, const AngleQuestion& angleUnit, double left, double bottom,
         double dx, double dy, int columns, int rows)
        : left_(left),
          bottom_(bottom),
          dx_(dx),
          dy_(dy),
          columns_(columns),
          rows_(rows),
          values_(static_cast<std::size_t>((columns + 1) * (rows + 1)), kNaN) {
        for (int j = 0; j <= rows; ++j) {
            // One row: B fixed, compiled once for its A's.
            analysis::ExpressionFunction row(WithB(f, Y(j)), angleUnit);
            for (int i = 0; i <= columns; ++i)
                values_[Index(i, j)] = row(X(i)).value_or(kNaN);
        }
    }
    double X(int i) const { return left_ + dx_ * i; }
    double Y(int j) const { return bottom_ + dy_ * j; }
    double At(int i, int j) const { return values_[Index(i, j)]; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    double Dx() const { return dx_; }
    double Dy() const { return dy_; }

  private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(columns_ + 1) +
               static_cast<std::size_t>(i);
    }
    double left_, bottom_, dx_, dy_;
    int columns_, rows_;
    std::vector<double> values_;
};

bool Changes(double a, double b) {
    return (a <= 0 && b > 0) || (a > 0 && b <= 0);
}

// Marching squares over one cell of `grid`: its segments.
void CellSegments(const Grid& g, int i, int j, std::vector<Segment>& out) {
    const double v[4] = {g.At(i, j), g.At(i + 1, j), g.At(i + 1, j + 1), g.At(i, j + 1)};
    for (double value : v) {
        if (!std::isfinite(value)) return;  // undefined at a corner: no contour there
    }
    const double xs[4] = {g.X(i), g.X(i + 1), g.X(i + 1), g.X(i)};
    const double ys[4] = {g.Y(j), g.Y(j), g.Y(j + 1), g.Y(j + 1)};
    double px[4], py[4];
    int n = 0;
    for (int e = 0; e < 4; ++e) {
        const int k = (e + 1) % 4;
        if (!Changes(v[e], v[k])) continue;
        const double t = v[e] / (v[e] - v[k]);
        px[n] = xs[e] + t * (xs[k] - xs[e]);
        py[n] = ys[e] + t * (ys[k] - ys[e]);
        ++n;
    }
    if (n == 2) {
        out.push_back({px[0], py[0], px[1], py[1]});
    } else if (n == 4) {
        // A saddle: the centre's sign decides which edges pair.
        const double centre = (v[0] + v[1] + v[2] + v[3]) / 4;
        if (Changes(centre, v[0])) {
            out.push_back({px[0], py[0], px[1], py[1]});
            out.push_back({px[2], py[2], px[3], py[3]});
        } else {
            out.push_back({px[0], py[0], px[3], py[3]});
            out.push_back({px[1], py[1], px[2], py[2]});
        }
    }
}

bool CellChanges(const Grid& g, int i, int j) {
    const double v[4] = {g.At(i, j), g.At(i + 1, j), g.At(i + 1, j + 1), g.At(i, j + 1)};
    for (int e = 0; e < 4; ++e) {
        if (std::isfinite(v[e]) && std::isfinite(v[(e + 1) % 4]) && Changes(v[e], v[(e + 1) % 4]))
            return true;
    }
    return false;
}

using LinePoint = std::pair<double, double>;

// The coarse cells to divide again: every cell where F changes sign, and its neighbours; none
// when F changes sign nowhere.
std::optional<std::vector<char>> CellsToRefine(const Grid& coarse) {
    const int columns = coarse.Columns(), rows = coarse.Rows();
    std::vector<char> refine(static_cast<std::size_t>(columns * rows), 0);
    bool any = false;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            if (!CellChanges(coarse, i, j)) continue;
            any = true;
            const int right = std::min(i + 1, columns - 1), top = std::min(j + 1, rows - 1);
            for (int cj = std::max(j - 1, 0); cj <= top; ++cj) {
                for (int ci = std::max(i - 1, 0); ci <= right; ++ci)
                    refine[static_cast<std::size_t>(cj) * static_cast<std::size_t>(columns) +
                           static_cast<std::size_t>(ci)] = 1;
            }
        }
    }
    if (!any) return std::nullopt;
    return refine;
}

// Marching squares over the fine grid of every coarse cell marked in `refine`, row by row, up to
// kMaxSegments segments.
std::vector<Segment> FineSegments(const Grid& coarse, const std::vector<char>& refine,
                                  const std::u16string& f, const AngleQuestion& angleUnit) {
    std::vector<Segment> segments;
    constexpr int k = kImplicitRefinement;
    const int columns = coarse.Columns();
    for (int j = 0; j < coarse.Rows() && segments.size() < kMaxSegments; ++j) {
        for (int i = 0; i < columns && segments.size() < kMaxSegments; ++i) {
            if (!refine[static_cast<std::size_t>(j) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(i)])
                continue;
            const Grid fine(f, angleUnit, coarse.X(i), coarse.Y(j), coarse.Dx() / k,
                            coarse.Dy() / k, k, k);
            for (int fj = 0; fj < k; ++fj) {
                for (int fi = 0; fi < k; ++fi)
                    CellSegments(fine, fi, fj, segments);
            }
        }
    }
    segments.resize(std::min(segments.size(), kMaxSegments));
    return segments;
}

// The segments joined end to end into lines (a NaN point between two lines), so that a curve is
// drawn, dashed and written as lines rather than as pieces. Two ends meet where they agree to
// `unit`.
std::vector<LinePoint> JoinSegments(const std::vector<Segment>& segments, double unit) {
    const auto key = [unit](double x, double y) {
        return std::pair{std::llround(x / unit), std::llround(y / unit)};
    };
    std::map<std::pair<long long, long long>, std::vector<std::size_t>> at;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        at[key(segments[s].x1, segments[s].y1)].push_back(s);
        at[key(segments[s].x2, segments[s].y2)].push_back(s);
    }
    std::vector<char> used(segments.size(), 0);
    // The unused segment with an end at (x, y), and its other end.
    const auto next = [&](double x, double y) -> std::optional<LinePoint> {
        for (const std::size_t s : at[key(x, y)]) {
            if (used[s]) continue;
            used[s] = 1;
            const Segment& g = segments[s];
            if (key(g.x1, g.y1) == key(x, y)) return LinePoint{g.x2, g.y2};
            return LinePoint{g.x1, g.y1};
        }
        return std::nullopt;
    };
    // The line from `from` on, as far as unused segments go.
    const auto follow = [&](LinePoint from) {
        std::vector<LinePoint> line{from};
        while (const auto p = next(line.back().first, line.back().second))
            line.push_back(*p);
        return line;
    };
    std::vector<LinePoint> points;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (used[s]) continue;
        used[s] = 1;
        const std::vector<LinePoint> forward = follow({segments[s].x2, segments[s].y2});
        const std::vector<LinePoint> backward = follow({segments[s].x1, segments[s].y1});
        if (!points.empty()) points.push_back({kNaN, kNaN});
        points.insert(points.end(), backward.rbegin(), backward.rend());
        points.insert(points.end(), forward.begin(), forward.end());
    }
    return points;
}

// The record of the traced lines: YMax and YMin over the defined points.
PlotFunction RecordOf(std::u16string_view equation, const std::vector<LinePoint>& points,
                      double xStart, double xEnd) {
    PlotFunction record;
    record.FunExpr = std::u16string(equation);
    record.XStart = xStart;
    record.XEnd = xEnd;
    record.Resize(static_cast<int>(points.size()));
    bool first = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [x, y] = points[i];
        record.XValues[i] = x;
        record.YValues[i] = y;
        if (!SampleDefined(x, y)) continue;
        if (first || y > record.YMax) record.YMax = y;
        if (first || y < record.YMin) record.YMin = y;
        first = false;
    }
    return record;
}

}  // namespace

std::u16string ImplicitDifference(std::u16string_view equation) {
    const std::size_t equals = equation.find(u'=');
    if (equals == std::u16string_view::npos) return std::u16string(equation);
    std::u16string f(1, u'(');
    f.append(equation.substr(0, equals));
    f.append(u")-(");
    f.append(equation.substr(equals + 1));
    f.push_back(u')');
    return f;
}

std::u16string WithB(std::u16string_view text, double b) {
    std::u16string number(1, u'(');
    number.append(FormatDouble(b));
    number.push_back(u')');
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'B') {
            out += number;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<PlotFunction> TraceImplicit(std::u16string_view equation, const UserWindow& window,
                                          Extent pixels, const AngleQuestion& angleUnit) {
    if (pixels.IsEmpty()) return std::nullopt;
    const std::u16string f = ImplicitDifference(equation);
    const int columns = std::max(2, static_cast<int>(pixels.Width) / kImplicitCellPixels);
    const int rows = std::max(2, static_cast<int>(pixels.Height) / kImplicitCellPixels);
    const double left = window.ScaleLeft;
    // User y grows upwards: the bottom edge is -(ScaleTop + ScaleHeight).
    const double bottom = -(window.ScaleTop + window.ScaleHeight);
    const double dx = window.ScaleWidth / columns;
    const double dy = window.ScaleHeight / rows;
    const Grid coarse(f, angleUnit, left, bottom, dx, dy, columns, rows);
    const std::optional<std::vector<char>> refine = CellsToRefine(coarse);
    if (!refine) return std::nullopt;
    const std::vector<Segment> segments = FineSegments(coarse, *refine, f, angleUnit);
    // Ends meet where they agree to a millionth of a fine cell: the two cells beside an edge
    // compute its crossing alike but for rounding.
    const double unit = std::min(std::fabs(dx), std::fabs(dy)) / kImplicitRefinement * 1e-6;
    std::vector<LinePoint> points = JoinSegments(segments, unit);
    points.resize(std::min<std::size_t>(points.size(), 32767));
    return RecordOf(equation, points, left, left + window.ScaleWidth);
}

}  // namespace quorvane::plotter

#pragma once

// Inequalities in A and B ("B<A^2", "A^2+B^2<=4"): the region where one holds, shaded over the
// visible window in cells of a few pixels (each row's B put into the text, the row run through
// the compiled form of A, each run of cells that hold one rectangle), and its boundary, the
// implicit curve of the two sides' equality, dashed where the inequality is strict.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

inline constexpr std::u16string_view kRegionNowhere = u"在可见范围内没有满足不等式的点！";
inline constexpr std::u16string_view kNotAnInequality = u"不等式中要有 <、<=、> 或 >= 之一！";
inline constexpr int kRegionCellPixels = 3;

enum class Relation { Less, LessOrEqual, Greater, GreaterOrEqual };

struct Inequality {
    std::u16string difference;  // left − right
    std::u16string boundary;    // "left=right"
    Relation relation = Relation::Less;
    bool Strict() const { return relation == Relation::Less || relation == Relation::Greater; }
    bool Holds(double difference) const;
};

// Nothing unless the text has exactly one of "<=", ">=", "<", ">".
std::optional<Inequality> ParseInequality(std::u16string_view text);

struct Region {
    std::vector<ShadedRect> shaded;
    PlotFunction boundary;  // empty where the sides are equal nowhere in the window
};

// Nothing when the text is no inequality or it holds nowhere in the window.
std::optional<Region> TraceRegion(std::u16string_view inequality, const UserWindow& window,
                                  Extent pixels, const AngleQuestion& angleUnit);

}  // namespace quorvane::plotter

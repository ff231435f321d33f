#include "plotter/region.h"

#include <algorithm>
#include <array>

#include "analysis/expressionfunction.h"
#include "plotter/implicit.h"

namespace quorvane::plotter {

bool Inequality::Holds(double d) const {
    switch (relation) {
        case Relation::Less:
            return d < 0;
        case Relation::LessOrEqual:
            return d <= 0;
        case Relation::Greater:
            return d > 0;
        case Relation::GreaterOrEqual:
            return d >= 0;
    }
    return false;
}

std::optional<Inequality> ParseInequality(std::u16string_view text) {
    constexpr std::array<std::pair<std::u16string_view, Relation>, 4> kSigns = {{
        {u"<=", Relation::LessOrEqual},
        {u">=", Relation::GreaterOrEqual},
        {u"<", Relation::Less},
        {u">", Relation::Greater},
    }};
    for (const auto& [sign, relation] : kSigns) {
        const std::size_t at = text.find(sign);
        if (at == std::u16string_view::npos) continue;
        const std::u16string_view left = text.substr(0, at);
        const std::u16string_view right = text.substr(at + sign.size());
        // One comparison only.
        if (left.empty() || right.empty() ||
            left.find_first_of(u"<>=") != std::u16string_view::npos ||
            right.find_first_of(u"<>=") != std::u16string_view::npos)
            return std::nullopt;
        Inequality inequality;
        inequality.relation = relation;
        inequality.boundary = std::u16string(left);
        inequality.boundary.push_back(u'=');
        inequality.boundary.append(right);
        inequality.difference = ImplicitDifference(inequality.boundary);
        return inequality;
    }
    return std::nullopt;
}

std::optional<Region> TraceRegion(std::u16string_view text, const UserWindow& window, Extent pixels,
                                  const AngleQuestion& angleUnit) {
    const std::optional<Inequality> inequality = ParseInequality(text);
    if (!inequality || pixels.IsEmpty()) return std::nullopt;
    const int columns = std::max(2, static_cast<int>(pixels.Width) / kRegionCellPixels);
    const int rows = std::max(2, static_cast<int>(pixels.Height) / kRegionCellPixels);
    const double dx = window.ScaleWidth / columns;
    const double dy = window.ScaleHeight / rows;
    Region region;
    for (int j = 0; j < rows; ++j) {
        // Surface rows from the top; the user y of a row's middle is its negative.
        const double top = window.ScaleTop + dy * j;
        analysis::ExpressionFunction row(WithB(inequality->difference, -(top + dy / 2)), angleUnit);
        int run = -1;  // the first cell of the run that holds
        for (int i = 0; i <= columns; ++i) {
            const std::optional<double> d =
                i < columns ? row(window.ScaleLeft + dx * (i + 0.5)) : std::nullopt;
            const bool holds = d && inequality->Holds(*d);
            if (holds && run < 0) run = i;
            if (!holds && run >= 0) {
                region.shaded.push_back({window.ScaleLeft + dx * run, top, dx * (i - run), dy});
                run = -1;
            }
        }
    }
    if (region.shaded.empty()) return std::nullopt;
    if (std::optional<PlotFunction> boundary =
            TraceImplicit(inequality->boundary, window, pixels, angleUnit)) {
        region.boundary = std::move(*boundary);
    }
    region.boundary.FunExpr = std::u16string(text);
    return region;
}

}  // namespace quorvane::plotter

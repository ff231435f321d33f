#include "plotter/curvelist.h"

#include <algorithm>

namespace quorvane::plotter {

bool Curve::FollowsWindow() const {
    // Traced over the window they are shown in.
    if (kind == FunctionKind::Implicit || kind == FunctionKind::Region) return true;
    return kind == FunctionKind::Cartesian && !definition.Parametric && !definition.CustomInterval;
}

PlotLabels CurveLabels(const Curve& curve) {
    if (curve.derivative == 0) return LabelsFor(curve.record, curve.kind);
    PlotFunction named = curve.record;
    named.FunExpr = u"(" + curve.definition.FunExpr + u")" +
                    std::u16string(curve.derivative == 1 ? u"′" : u"″");
    return LabelsFor(named, curve.kind);
}

bool CurveHasGaps(const Curve& curve) {
    return curve.kind != FunctionKind::Implicit && curve.kind != FunctionKind::Region &&
           curve.kind != FunctionKind::Points && HasGaps(curve.record);
}

const Curve* FunFileCurve(const CurveList& curves) {
    const Curve* selected = curves.Selected();
    if (selected != nullptr && selected->kind != FunctionKind::Points) return selected;
    for (const Curve& curve : curves) {
        if (curve.kind != FunctionKind::Points) return &curve;
    }
    return nullptr;
}

bool FunFileHolds(const Curve& curve) {
    return curve.derivative == 0 && curve.kind != FunctionKind::Implicit &&
           curve.kind != FunctionKind::Region && curve.kind != FunctionKind::Points;
}

bool NeedsPlotFile(const CurveList& curves) {
    const auto functions = std::count_if(curves.begin(), curves.end(), [](const Curve& c) {
        return c.kind != FunctionKind::Points;
    });
    if (functions == 1) return !FunFileHolds(*FunFileCurve(curves));
    return functions > 1 || (functions == 0 && !curves.Empty());
}

void CurveList::Select(int index) {
    if (index >= 0 && index < Count()) selected_ = index;
}

int CurveList::Add(Curve curve) {
    curves_.push_back(std::move(curve));
    selected_ = Count() - 1;
    return selected_;
}

void CurveList::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    curves_.erase(curves_.begin() + index);
    if (curves_.empty()) {
        selected_ = -1;
    } else if (selected_ > index || selected_ >= Count()) {
        selected_ = std::min(Count() - 1, std::max(0, selected_ - (selected_ > index ? 1 : 0)));
    }
}

void CurveList::Clear() {
    curves_.clear();
    selected_ = -1;
}

Colour CurveList::NextColour(Colour first) const {
    if (curves_.empty()) return first;
    for (Colour colour : kCurvePalette) {
        const bool used = std::any_of(curves_.begin(), curves_.end(),
                                      [colour](const Curve& c) { return c.colour == colour; });
        if (!used && colour != first) return colour;
    }
    return kCurvePalette[static_cast<std::size_t>(Count()) % kCurvePalette.size()];
}

}  // namespace quorvane::plotter

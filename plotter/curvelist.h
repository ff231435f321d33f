#pragma once

// The curves of one plot window, in the order they were added: each with its kind, the
// definition it was sampled from (to sample it again over a new window or edit it), its samples,
// colour, width and visibility, and which one is selected (the one readouts, trace, analysis and
// files act on).
//
// A new kind of curve is one more FunctionKind with its row in the tables that switch on it
// (LabelsFor, Resamples below, the function list's text); the list itself holds any kind.

#include <array>
#include <string_view>
#include <vector>

#include "plotter/plotstate.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"

namespace quorvane::plotter {

// Eight colours told apart on white and from the axes' blue and the grid's green; the first is
// the function colour's default, so a window with one function looks as it always did.
inline constexpr std::array<Colour, 8> kCurvePalette = {
    Rgb(255, 0, 0),   Rgb(0, 114, 178),  Rgb(0, 158, 115), Rgb(230, 159, 0),
    Rgb(204, 0, 204), Rgb(86, 180, 233), Rgb(128, 64, 0),  Rgb(90, 90, 90)};

struct Curve {
    FunctionKind kind = FunctionKind::Cartesian;
    Definition definition;  // what the definition dialog held
    PlotFunction record;    // the samples, as plane points
    Colour colour = kCurvePalette[0];
    int width = 1;
    bool visible = true;
    // A derived curve: the derivative of this order of the definition's function (0: the
    // function itself), drawn dashed.
    int derivative = 0;
    bool dashed = false;
    // An inequality's region, shaded at a quarter of the curve's colour under its boundary.
    std::vector<ShadedRect> shaded;

    // Sampled over the visible x range (no typed interval), so a new window samples it again.
    bool FollowsWindow() const;
    bool operator==(const Curve&) const = default;
};

// The captions of `labfunname` and `labmaxmin` for the curve: a derivative is named "(f)′", "(f)″".
PlotLabels CurveLabels(const Curve& curve);

// Where the curve's function is undefined somewhere it is drawn (an implicit curve's gaps only
// separate its segments).
bool CurveHasGaps(const Curve& curve);

class CurveList;

// Whether a function file (.FUN) keeps the curve as it is: one function of one variable sampled
// from its own text. An implicit curve, a region, a numeric derivative (its text is the parent's)
// and a set of points would come back as something else.
bool FunFileHolds(const Curve& curve);
inline constexpr std::u16string_view kFunFileCannotHold =
    u"函数文件（.FUN）只能保存函数 y=f(A)、参数方程或极坐标方程，请保存为 .qvplot 文件！";

// The curve a function file (.FUN) holds: the selected one, or the one function when a set of
// points is selected; nothing when the window holds points alone.
const Curve* FunFileCurve(const CurveList& curves);
// Whether saving takes a plot file: several functions, one that a function file does not hold,
// or points that a function file cannot hold without a function beside them.
bool NeedsPlotFile(const CurveList& curves);

class CurveList {
  public:
    int Count() const { return static_cast<int>(curves_.size()); }
    bool Empty() const { return curves_.empty(); }
    Curve& At(int index) { return curves_.at(static_cast<std::size_t>(index)); }
    const Curve& At(int index) const { return curves_.at(static_cast<std::size_t>(index)); }
    auto begin() const { return curves_.begin(); }
    auto end() const { return curves_.end(); }
    auto begin() { return curves_.begin(); }
    auto end() { return curves_.end(); }

    // -1 when the list is empty.
    int SelectedIndex() const { return selected_; }
    Curve* Selected() { return selected_ < 0 ? nullptr : &At(selected_); }
    const Curve* Selected() const { return selected_ < 0 ? nullptr : &At(selected_); }
    // Ignored outside the list.
    void Select(int index);

    // Appended and selected; its index.
    int Add(Curve curve);
    // The selection stays on the same curve, or moves to the one that took the removed one's
    // place (the last one when the removed one was last).
    void Remove(int index);
    void Clear();

    // The colour for the next curve: `first` (the function colour setting) for the first curve,
    // else the first palette colour no curve has, else the palette again in turn.
    Colour NextColour(Colour first) const;

    bool operator==(const CurveList&) const = default;

  private:
    std::vector<Curve> curves_;
    int selected_ = -1;
};

}  // namespace quorvane::plotter

#include "plotter/readout.h"

#include <cmath>

#include "engine/numbertext.h"
#include "engine/operations.h"
#include "plotter/plotstate.h"

namespace quorvane::plotter {

namespace {

// The plotter's π everywhere, so the angles match the sampler's conversion.

// The angle of a user point off the axes, in [0, 2π); none on an axis.
std::optional<double> AngleOf(double x, double y) {
    if (x == 0.0 || y == 0.0) return std::nullopt;
    const double base = std::atan(y / x);
    if (x < 0.0) return base + kPi;
    if (y < 0.0) return base + 2.0 * kPi;
    return base;
}

}  // namespace

PointerReadout ReadPointer(float X, float Y, bool polar, AngleUnit unit) {
    if (!polar) return {u"X=" + FormatSingle(X), u"Y=" + FormatSingle(-Y)};
    return ReadPoint(X, -static_cast<double>(Y), true, unit);
}

PointerReadout ReadPoint(double x, double y, bool polar, AngleUnit unit) {
    const auto text = [](double value) {
        return std::isfinite(value) ? FormatDouble(value) : std::u16string(kUndefinedValue);
    };
    if (!polar) return {u"X=" + text(x), u"Y=" + text(y)};
    if (!SampleDefined(x, y)) return {u"p=" + text(NAN), u"θ=" + text(NAN)};
    PointerReadout readout{u"p=" + FormatDouble(std::sqrt(x * x + y * y)), std::nullopt};
    if (const std::optional<double> theta = AngleOf(x, y)) {
        switch (unit) {
            case AngleUnit::Radians:
                readout.second = u"θ=" + FormatDouble(*theta);
                break;
            case AngleUnit::Degrees:
                readout.second = u"θ=" + FormatDouble(*theta / kPi * 180.0) + u"°";
                break;
            case AngleUnit::Gradians:
                readout.second = u"θ=" + FormatDouble(*theta / kPi * 200.0) + u"梯度";
                break;
        }
    }
    return readout;
}

}  // namespace quorvane::plotter

#include "analysis/resultlines.h"

#include <cmath>
#include <initializer_list>

#include "engine/numbertext.h"
#include "engine/utf.h"

namespace quorvane::analysis {

namespace {

std::u16string Name(int index) {
    std::u16string name(1, u'x');
    for (char c : std::to_string(index))
        name += static_cast<char16_t>(c);
    return name;
}

std::u16string Pair(double x, double y) {
    return Joined({u"(", FormatDouble(x), u", ", FormatDouble(y), u")"});
}

}  // namespace

std::u16string ComplexText(std::complex<double> value) {
    const double re = value.real(), im = value.imag();
    if (im == 0.0) return FormatDouble(re);
    const std::u16string size =
        std::fabs(im) == 1.0 ? std::u16string() : FormatDouble(std::fabs(im));
    if (re == 0.0) return Joined({im < 0 ? u"-" : u"", size, u"i"});
    return Joined({FormatDouble(re), im < 0 ? u" - " : u" + ", size, u"i"});
}

std::u16string RootLine(int index, const Root& root) {
    return Joined({Name(index), u" = ", FormatDouble(root.x), u"    f = ",
                   FormatDouble(root.residual, 3), root.touching ? u"（重根）" : u""});
}

std::u16string ZeroRunLine(const ZeroRun& run) {
    if (run.whole) return u"任意 A 都是解";
    return Joined({u"在 [", FormatDouble(run.lo), u", ", FormatDouble(run.hi), u"] 上恒为 0"});
}

std::u16string PolynomialRootLine(int index, const PolynomialRoot& root) {
    std::u16string line = Joined({Name(index), u" = ", ComplexText(root.value)});
    if (root.multiplicity > 1) {
        line += u"（";
        for (char c : std::to_string(root.multiplicity))
            line += static_cast<char16_t>(c);
        line += u"重根）";
    }
    return line;
}

std::u16string UnknownLine(int index, const Unknown& unknown) {
    const std::u16string decimal = FormatDouble(unknown.value);
    if (unknown.exact.empty() || unknown.exact == decimal)
        return Joined({Name(index), u" = ", decimal});
    if (unknown.exact.find(u'/') == std::u16string::npos)
        return Joined({Name(index), u" = ", unknown.exact});
    return Joined({Name(index), u" = ", unknown.exact, u" ≈ ", decimal});
}

std::u16string LineValue(std::u16string_view line) {
    const std::size_t equals = line.find(u" = ");
    if (equals == std::u16string_view::npos) return std::u16string(line);
    std::u16string_view value = line.substr(equals + 3);
    for (std::u16string_view end : {u"    ", u"（", u" ≈ "})
        value = value.substr(0, value.find(end));
    return std::u16string(value);
}

std::u16string ZeroLine(const Root& root) {
    return Joined({u"零点 x=", FormatDouble(root.x)});
}

std::u16string ExtremumLine(const Extremum& extremum) {
    return Joined({extremum.maximum ? u"极大值 " : u"极小值 ", Pair(extremum.x, extremum.y)});
}

std::u16string IntersectionLine(const Intersection& point) {
    return Joined({u"交点 ", Pair(point.x, point.y)});
}

std::u16string IntegralLine(const Integral& integral) {
    return Joined(
        {u"∫=", FormatDouble(integral.value), u"（误差 ", FormatDouble(integral.error, 2), u"）"});
}

}  // namespace quorvane::analysis

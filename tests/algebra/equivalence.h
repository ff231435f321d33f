#pragma once

// Whether two values are the same mathematics: their difference simplifies to zero, or, where
// GiNaC's simplification stops short (tan'(x) = 1+tan²x = 1/cos²x), it is zero at sample points
// of every variable.

#include <cmath>
#include <string>
#include <string_view>

#include <ginac/ginac.h>

#include "algebra/notation.h"
#include "algebra/radicals.h"
#include "engine/utf.h"

namespace quorvane::algebra::testing {

inline GiNaC::ex Read(std::string_view text) {
    return ParseNotation(FromUtf8(text));
}

inline bool Equivalent(const GiNaC::ex& a, const GiNaC::ex& b) {
    const GiNaC::ex difference = NormalRadicals(GiNaC::normal(GiNaC::expand(a - b)));
    if (difference.is_zero()) return true;
    const Variables& v = StandardVariables();
    const double points[][3] = {{0.37, 1.21, -0.53}, {1.9, -0.7, 2.3}, {-0.41, 0.83, 0.29}};
    for (const auto& p : points) {
        const GiNaC::lst at{v.x == p[0], v.y == p[1], v.z == p[2]};
        const GiNaC::ex left = GiNaC::evalf(a.subs(at)), right = GiNaC::evalf(b.subs(at));
        if (!GiNaC::is_a<GiNaC::numeric>(left) || !GiNaC::is_a<GiNaC::numeric>(right)) return false;
        const GiNaC::numeric l = GiNaC::ex_to<GiNaC::numeric>(left);
        const GiNaC::numeric r = GiNaC::ex_to<GiNaC::numeric>(right);
        const double scale = std::max(1.0, GiNaC::abs(l).to_double());
        if (GiNaC::abs(l - r).to_double() > 1e-12 * scale) return false;
    }
    return true;
}

}  // namespace quorvane::algebra::testing

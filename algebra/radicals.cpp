#include "algebra/radicals.h"

#include <array>
#include <optional>
#include <utility>

#include "algebra/notation.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

// Trial division finds the q-th powers in a radicand up to this prime; a larger radicand keeps
// what it has beyond them (a square of a 5-digit prime is no school answer).
constexpr long kLargestTrialPrime = 10000;
// Radicands of more digits are left alone.
constexpr long kLongestRadicand = 200;

// m = a^q · c with c free of q-th powers, as far as trial division finds them: {a, c}.
std::pair<numeric, numeric> SplitPowers(numeric m, long q) {
    numeric outside = 1;
    if (m.int_length() > kLongestRadicand * 4) return {outside, m};
    for (long p = 2; p <= kLargestTrialPrime; p += p == 2 ? 1 : 2) {
        const numeric prime(p);
        const numeric power = GiNaC::pow(prime, numeric(q));
        if (power > m) break;
        while (GiNaC::irem(m, power).is_zero()) {
            m = GiNaC::iquo(m, power);
            outside *= prime;
        }
    }
    if (q == 2 && m > 1) {
        const numeric root = GiNaC::isqrt(m);
        if (root * root == m) return {outside * root, 1};
    }
    return {outside, m};
}

// base^(p/q) for a rational base and exponent, q > 1, in the form above.
ex NormalRoot(const numeric& base, const numeric& exponent) {
    const numeric p = exponent.numer(), q = exponent.denom();
    if (!q.is_pos_integer() || q > 64 || !base.is_rational()) return GiNaC::pow(ex(base), exponent);
    const long qq = q.to_long();
    // base^(p/q) = base^k · base^(r/q), 0 < r < q.
    const numeric k = GiNaC::iquo(p - GiNaC::mod(p, q), q);
    const numeric r = GiNaC::mod(p, q);
    ex whole = GiNaC::pow(ex(base), k);
    if (r.is_zero()) return whole;
    numeric n = base.numer(), d = base.denom();
    ex sign = 1;
    if (n.is_negative()) {
        n = -n;
        if (qq % 2 == 1) {
            // The real odd root.
            if (GiNaC::mod(r, 2) == 1) sign = -1;
        } else if (qq == 2) {
            sign = GiNaC::I;
        } else {
            return GiNaC::pow(ex(base), exponent);
        }
    }
    // (n/d)^(r/q) = (n·d^(q-1))^(r/q) / d^r.
    const numeric m = n * GiNaC::pow(d, q - 1);
    const auto [outside, inside] = SplitPowers(m, qq);
    ex root = GiNaC::pow(ex(outside), r) / GiNaC::pow(ex(d), r);
    if (inside != 1) {
        root *= GiNaC::pow(ex(inside), r / q);
    }
    return whole * sign * root;
}

struct Normaliser : GiNaC::map_function {
    ex operator()(const ex& e) override {
        if (GiNaC::is_a<GiNaC::power>(e))
            return NormalPower(e.op(0).map(*this), e.op(1).map(*this));
        return e.map(*this);
    }
};

// sin(θ) for θ of the table, and the angle: 0, π/6, π/4, π/3, π/2.
struct TableAngle {
    ex value;
    ex angle;
};

const std::array<TableAngle, 5>& SineTable() {
    static const std::array<TableAngle, 5> table{{
        {0, 0},
        {numeric(1, 2), GiNaC::Pi / 6},
        {GiNaC::sqrt(ex(2)) / 2, GiNaC::Pi / 4},
        {GiNaC::sqrt(ex(3)) / 2, GiNaC::Pi / 3},
        {1, GiNaC::Pi / 2},
    }};
    return table;
}

const std::array<TableAngle, 4>& TangentTable() {
    static const std::array<TableAngle, 4> table{{
        {0, 0},
        {GiNaC::sqrt(ex(3)) / 3, GiNaC::Pi / 6},
        {1, GiNaC::Pi / 4},
        {GiNaC::sqrt(ex(3)), GiNaC::Pi / 3},
    }};
    return table;
}

bool Same(const ex& a, const ex& b) {
    return (a - b).expand().is_zero();
}

// The table angle of u or of -u (as a negative angle); nullopt elsewhere.
template <std::size_t N>
std::optional<ex> TableLookup(const std::array<TableAngle, N>& table, const ex& u) {
    if (HasVariables(u)) return std::nullopt;
    const ex approximate = GiNaC::evalf(u);
    if (!GiNaC::is_a<numeric>(approximate) || !GiNaC::ex_to<numeric>(approximate).is_real())
        return std::nullopt;
    for (const TableAngle& row : table) {
        if (Same(u, row.value)) return row.angle;
        if (Same(u, -row.value)) return -row.angle;
    }
    return std::nullopt;
}

}  // namespace

ex NormalPower(const ex& base, const ex& exponent) {
    if (GiNaC::is_a<numeric>(base) && GiNaC::is_a<numeric>(exponent) &&
        GiNaC::ex_to<numeric>(exponent).is_rational() &&
        !GiNaC::ex_to<numeric>(exponent).is_integer()) {
        return NormalRoot(GiNaC::ex_to<numeric>(base), GiNaC::ex_to<numeric>(exponent));
    }
    ex power = GiNaC::pow(base, exponent);
    // GiNaC takes a positive coefficient's root on its own: (8x)^(1/2) is 8^(1/2)·x^(1/2).
    if (GiNaC::is_a<GiNaC::mul>(power)) return NormalRadicals(power);
    return power;
}

bool IsAlgebraicNumber(const ex& value) {
    constexpr std::size_t kLargest = 24;
    if (GiNaC::is_a<numeric>(value)) return true;
    if (GiNaC::is_a<GiNaC::power>(value)) {
        return GiNaC::is_a<numeric>(value.op(0)) && GiNaC::is_a<numeric>(value.op(1));
    }
    if ((GiNaC::is_a<GiNaC::add>(value) || GiNaC::is_a<GiNaC::mul>(value)) &&
        value.nops() <= kLargest) {
        for (const ex& part : value) {
            if (!IsAlgebraicNumber(part)) return false;
        }
        return true;
    }
    return false;
}

bool HasVariables(const ex& value) {
    const Variables& v = StandardVariables();
    return value.has(v.x) || value.has(v.y) || value.has(v.z);
}

ex NormalRadicals(const ex& value) {
    Normaliser normaliser;
    return normaliser(value);
}

ex ExactAbs(const ex& u) {
    if (HasVariables(u)) return GiNaC::abs(u);
    const ex re = u.real_part(), im = u.imag_part();
    if (!im.is_zero()) {
        // Only numbers and their roots square out to a school form; anything else (π, e,
        // functions, nested moduli) stays |u| rather than an ever longer expansion.
        if (!IsAlgebraicNumber(re) || !IsAlgebraicNumber(im)) return GiNaC::abs(u);
        return NormalRadicals(GiNaC::sqrt(GiNaC::expand(re * re + im * im)));
    }
    const ex approximate = GiNaC::evalf(u);
    if (GiNaC::is_a<numeric>(approximate)) {
        const numeric& n = GiNaC::ex_to<numeric>(approximate);
        if (n.is_real()) return n.is_negative() ? ex(-u) : u;
    }
    return GiNaC::abs(u);
}

ex ExactArcSin(const ex& u) {
    if (const std::optional<ex> angle = TableLookup(SineTable(), u)) return *angle;
    return GiNaC::asin(u);
}

ex ExactArcCos(const ex& u) {
    if (const std::optional<ex> angle = TableLookup(SineTable(), u)) return GiNaC::Pi / 2 - *angle;
    return GiNaC::acos(u);
}

ex ExactArcTan(const ex& u) {
    if (const std::optional<ex> angle = TableLookup(TangentTable(), u)) return *angle;
    return GiNaC::atan(u);
}

ex RationalDenominator(const ex& value) {
    if (HasVariables(value)) return value;
    const ex fraction = GiNaC::numer_denom(value);
    const ex numerator = fraction.op(0), denominator = GiNaC::expand(fraction.op(1));
    if (GiNaC::is_a<numeric>(denominator)) return value;
    // a + b√c: the conjugate a - b√c clears the root.
    ex conjugate = 0;
    if (GiNaC::is_a<GiNaC::add>(denominator)) {
        for (const ex& term : denominator) {
            conjugate += GiNaC::is_a<numeric>(term) ? term : -term;
        }
    } else {
        conjugate = denominator;
    }
    const ex cleared = NormalRadicals(GiNaC::expand(denominator * conjugate));
    if (!GiNaC::is_a<numeric>(cleared) || cleared.is_zero()) return value;
    return NormalRadicals(GiNaC::expand(numerator * conjugate)) / cleared;
}

}  // namespace quorvane::algebra

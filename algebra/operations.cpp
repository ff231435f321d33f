#include "algebra/operations.h"

#include <cmath>
#include <stdexcept>

#include "algebra/failure.h"
#include "algebra/notation.h"
#include "algebra/radicals.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

// log C(n + k - 1, k - 1): the terms of a k-term sum to the n-th power.
double PowerTerms(double terms, double n) {
    if (terms <= 1) return 1;
    return std::exp(std::lgamma(n + terms) - std::lgamma(n + 1) - std::lgamma(terms));
}

void CheckExpandable(const ex& value) {
    if (ExpandedTermsBound(value) > kMostExpandedTerms)
        throw AlgebraFailure(u"展开后的项数过多，无法计算");
}

// The polynomial's degree in its variables, or -1 when it is no polynomial.
int TotalDegree(const ex& value) {
    const Variables& v = StandardVariables();
    int total = 0;
    for (const GiNaC::symbol& s : {v.x, v.y, v.z}) {
        if (!value.is_polynomial(s)) return -1;
        total += value.degree(s);
    }
    return total;
}

// Products of sums expanded term by term: the exponents of powers of a sum must be small.
void CheckFactorable(const ex& value) {
    CheckExpandable(value);
    const ex expanded = GiNaC::expand(value);
    const int degree = TotalDegree(expanded);
    if (degree > kHighestFactorDegree) throw AlgebraFailure(u"多项式次数过高，无法因式分解");
}

struct PythagoreanRule : GiNaC::map_function {
    ex operator()(const ex& e) override {
        if (GiNaC::is_a<GiNaC::power>(e) && e.op(1).is_equal(2) &&
            GiNaC::is_a<GiNaC::function>(e.op(0)) &&
            GiNaC::ex_to<GiNaC::function>(e.op(0)).get_name() == "cos") {
            return 1 - GiNaC::pow(GiNaC::sin(e.op(0).op(0).map(*this)), 2);
        }
        return e.map(*this);
    }
};

ex Canonical(const ex& value) {
    ex result = NormalRadicals(GiNaC::normal(value));
    if (!HasVariables(result)) result = RationalDenominator(result);
    return result;
}

}  // namespace

double ExpandedTermsBound(const ex& value) {
    if (GiNaC::is_a<GiNaC::add>(value)) {
        double terms = 0;
        for (const ex& term : value)
            terms += ExpandedTermsBound(term);
        return terms;
    }
    if (GiNaC::is_a<GiNaC::mul>(value)) {
        double terms = 1;
        for (const ex& factor : value)
            terms *= ExpandedTermsBound(factor);
        return terms;
    }
    if (GiNaC::is_a<GiNaC::power>(value) && GiNaC::is_a<numeric>(value.op(1))) {
        const numeric& n = GiNaC::ex_to<numeric>(value.op(1));
        if (n.is_pos_integer()) {
            const double terms = ExpandedTermsBound(value.op(0));
            if (terms > 1 && n > kHighestExpandedPower) return kMostExpandedTerms * 2;
            return PowerTerms(terms, n.to_double());
        }
    }
    if (GiNaC::is_a<GiNaC::function>(value)) {
        double terms = 1;
        for (const ex& argument : value)
            terms = std::max(terms, ExpandedTermsBound(argument));
        return terms;
    }
    return 1;
}

ex Guarded(const std::function<ex()>& compute) {
    try {
        return compute();
    } catch (const AlgebraFailure&) {
        throw;
    } catch (const GiNaC::pole_error&) {
        throw AlgebraFailure(u"运算中出现除数为零");
    } catch (const std::bad_alloc&) {
        throw AlgebraFailure(u"内存不足，无法计算");
    } catch (const std::exception&) {
        throw AlgebraFailure(u"无法计算这个表达式");
    }
}

ex Simplify(const ex& value) {
    return Guarded([&] {
        CheckExpandable(value);
        PythagoreanRule rule;
        const ex once = Canonical(value);
        const ex trigonometric = Canonical(rule(once));
        // The rule helps only where it shortens the result.
        return trigonometric.nops() < once.nops() || trigonometric.is_zero() ? trigonometric : once;
    });
}

ex Expand(const ex& value) {
    return Guarded([&] {
        CheckExpandable(value);
        return NormalRadicals(GiNaC::expand(value));
    });
}

ex Factor(const ex& value) {
    return Guarded([&] {
        CheckFactorable(value);
        const ex fraction = GiNaC::numer_denom(GiNaC::normal(value));
        const ex numerator = GiNaC::factor(GiNaC::expand(fraction.op(0)));
        const ex denominator = GiNaC::factor(GiNaC::expand(fraction.op(1)));
        return NormalRadicals(numerator / denominator);
    });
}

ex Derivative(const ex& value, const GiNaC::symbol& variable, int order) {
    if (order < 1 || order > kHighestDerivative)
        throw AlgebraFailure(u"求导阶数应为 1 到 100 的整数");
    return Guarded([&] {
        CheckExpandable(value);
        return Canonical(GiNaC::diff(value, variable, static_cast<unsigned>(order)));
    });
}

ex Series(const ex& value, const GiNaC::symbol& variable, const ex& at, int order) {
    if (order < 1 || order > kHighestSeriesOrder)
        throw AlgebraFailure(u"展开阶数应为 1 到 50 的整数");
    if (HasVariables(at)) throw AlgebraFailure(u"展开点应为一个数");
    return Guarded([&] {
        CheckExpandable(value);
        // GiNaC's order counts the terms below it; the Taylor polynomial of order n ends at
        // (x-a)^n.
        const ex series = GiNaC::series(value, variable == at, order + 1);
        // The polynomial rebuilt term by term (series_to_poly leaves products GiNaC has not
        // evaluated); about a point other than 0 the powers of (x-a) stay as they are.
        const GiNaC::pseries& terms = GiNaC::ex_to<GiNaC::pseries>(series);
        ex polynomial = 0;
        for (int k = terms.ldegree(variable); k <= order && k <= terms.degree(variable); ++k) {
            polynomial += terms.coeff(variable, k) * GiNaC::pow(variable - at, k);
        }
        return NormalRadicals(at.is_zero() ? GiNaC::expand(polynomial) : polynomial);
    });
}

ex Substitute(const ex& value, const GiNaC::symbol& variable, const ex& replacement) {
    return Guarded([&] {
        const ex replaced = value.subs(variable == replacement);
        CheckExpandable(replaced);
        return Canonical(replaced);
    });
}

ex Exact(const ex& value) {
    return Guarded([&] {
        CheckExpandable(value);
        return Canonical(value);
    });
}

}  // namespace quorvane::algebra

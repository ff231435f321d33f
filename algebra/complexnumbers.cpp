#include "algebra/complexnumbers.h"

#include "algebra/failure.h"
#include "algebra/notation.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "algebra/radicals.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

constexpr long kHighestPower = 1000;
constexpr long kMostRoots = 100;

void CheckConstant(const ex& z) {
    if (HasVariables(z)) throw AlgebraFailure(u"复数中不能含变量");
}

ex InRadians(const ex& angle, AngleIn angles) {
    return angles == AngleIn::Degrees ? ex(angle * GiNaC::Pi / 180) : angle;
}

// A value whose sine and cosine GiNaC left as functions is given as a decimal.
ex SchoolOrDecimal(const ex& value) {
    ex normal = NormalRadicals(GiNaC::expand(value));
    if (normal.has(GiNaC::sin(GiNaC::wild())) || normal.has(GiNaC::cos(GiNaC::wild())) ||
        normal.has(GiNaC::atan(GiNaC::wild()))) {
        const long previous = GiNaC::Digits;
        GiNaC::Digits = 20;
        ex approximate = GiNaC::evalf(normal);
        GiNaC::Digits = previous;
        return approximate;
    }
    return normal;
}

}  // namespace

ex ParseComplex(std::u16string_view text, AngleIn angles) {
    const std::size_t angle = text.find(u'\u2220');
    if (angle == std::u16string_view::npos) {
        const ex z = ParseNotation(text);
        CheckConstant(z);
        return Rectangular(z);
    }
    const ex r = ParseNotation(text.substr(0, angle));
    ex theta;
    try {
        theta = ParseNotation(text.substr(angle + 1));
    } catch (const AlgebraFailure& failure) {
        // Positions count from the start of the whole text.
        const std::u16string& message = failure.message();
        constexpr std::u16string_view kPlace = u" 个字符处";
        const std::size_t place = message.find(kPlace);
        if (!message.starts_with(u"第 ") || place == std::u16string::npos) throw;
        std::size_t position = 0;
        for (std::size_t i = 2; i < place; ++i)
            position = position * 10 + static_cast<std::size_t>(message[i] - u'0');
        throw AlgebraFailure(
            AtPosition(position + angle + 1, message.substr(place + kPlace.size())));
    }
    CheckConstant(r);
    CheckConstant(theta);
    return Guarded([&] {
        // A "°" typed has made the angle radians already.
        const bool marked = text.substr(angle + 1).find(u'\u00B0') != std::u16string_view::npos;
        const ex radians = marked ? theta : InRadians(theta, angles);
        return SchoolOrDecimal(r * GiNaC::cos(radians) + r * GiNaC::I * GiNaC::sin(radians));
    });
}

ex Rectangular(const ex& z) {
    CheckConstant(z);
    return Guarded([&] { return Exact(GiNaC::expand(z)); });
}

ex Modulus(const ex& z) {
    CheckConstant(z);
    return Guarded([&] { return Exact(ExactAbs(Rectangular(z))); });
}

ex Argument(const ex& z, AngleIn angles) {
    const ex w = Rectangular(z);
    if (w.is_zero()) throw AlgebraFailure(u"0 没有辐角");
    return Guarded([&] {
        const ex re = w.real_part(), im = w.imag_part();
        const ex approximateRe = GiNaC::evalf(re), approximateIm = GiNaC::evalf(im);
        const double a = GiNaC::ex_to<numeric>(approximateRe).to_double();
        const double b = GiNaC::ex_to<numeric>(approximateIm).to_double();
        ex angle;
        if (re.is_zero()) {
            angle = b > 0 ? GiNaC::Pi / 2 : -GiNaC::Pi / 2;
        } else {
            // arctan(b/a) moved into the quadrant of (a, b).
            angle = ExactArcTan(Exact(im / re));
            if (a < 0) angle += b >= 0 ? GiNaC::Pi : -GiNaC::Pi;
        }
        if (angles == AngleIn::Degrees) angle = angle * 180 / GiNaC::Pi;
        return SchoolOrDecimal(angle);
    });
}

ex Conjugate(const ex& z) {
    const ex w = Rectangular(z);
    return Guarded([&] { return Exact(w.real_part() - GiNaC::I * w.imag_part()); });
}

ex IntegerPower(const ex& z, long n) {
    if (n > kHighestPower || n < -kHighestPower)
        throw AlgebraFailure(u"指数应在 -1000 到 1000 之间");
    const ex w = Rectangular(z);
    if (w.is_zero() && n <= 0) throw AlgebraFailure(u"0 的零次或负数次幂无定义");
    return Guarded([&] { return Exact(GiNaC::expand(GiNaC::pow(w, n))); });
}

std::vector<ex> Roots(const ex& z, long n) {
    if (n < 1 || n > kMostRoots) throw AlgebraFailure(u"开方次数应为 1 到 100 的整数");
    const ex w = Rectangular(z);
    if (w.is_zero()) return std::vector<ex>(static_cast<std::size_t>(n), ex(0));
    const ex r = Modulus(w), theta = Argument(w, AngleIn::Radians);
    std::vector<ex> roots;
    for (long k = 0; k < n; ++k) {
        roots.push_back(Guarded([&] {
            const ex angle = (theta + 2 * GiNaC::Pi * k) / n;
            const ex length = NormalRadicals(GiNaC::pow(r, numeric(1, n)));
            return SchoolOrDecimal(length * GiNaC::cos(angle) +
                                   GiNaC::I * length * GiNaC::sin(angle));
        }));
    }
    return roots;
}

std::u16string PolarText(const ex& z, AngleIn angles) {
    const ex r = Modulus(z);
    const ex theta = Argument(z, angles);
    std::u16string text = PlainText(r) + u"\u2220";
    // The angle is read on its own, after the "∠": no brackets needed.
    text += PlainText(theta);
    if (angles == AngleIn::Degrees) text += u"\u00B0";
    return text;
}

}  // namespace quorvane::algebra

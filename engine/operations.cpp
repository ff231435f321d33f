#include "engine/operations.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/numbertext.h"

namespace quorvane {

namespace operations {

[[noreturn]] void Fail(Failure failure, bool prefixReader) {
    std::u16string message(Describe(failure));
    if (prefixReader) message += kErrorMark;
    throw EvaluationAborted{std::move(message), kNull};
}

[[noreturn]] void FailWithMessage(std::u16string_view message, std::u16string_view value) {
    throw EvaluationAborted{std::u16string(message), value};
}

}  // namespace operations

namespace {

using operations::Fail;
using operations::FailWithMessage;

constexpr std::u16string_view kEmptyValue = u"";

// A non-finite result of an operation is its failure: NaN an invalid argument, infinity an
// overflow.
double FiniteOrFail(double value) {
    if (std::isnan(value)) Fail(Failure::InvalidArgument);
    if (std::isinf(value)) Fail(Failure::Overflow);
    return value;
}

double Quotient(double dividend, double divisor) {
    if (divisor == 0.0) Fail(Failure::DivisionByZero);
    return FiniteOrFail(dividend / divisor);
}

double Power(double base, double exponent) {
    if (base < 0.0 && exponent != std::trunc(exponent)) Fail(Failure::InvalidArgument);
    if (base == 0.0 && exponent < 0.0) Fail(Failure::DivisionByZero);
    return FiniteOrFail(std::pow(base, exponent));
}

double SquareRoot(double value) {
    if (value < 0.0) Fail(Failure::InvalidArgument);
    return std::sqrt(value);
}

double Logarithm(double value) {
    if (value <= 0.0) Fail(Failure::InvalidArgument);
    return std::log(value);
}

// A right angle in each unit (zero for radians, which are converted by nothing and have no exact
// cases).
constexpr std::array<double, 3> kRightAngles{0.0, 90.0, 100.0};

double RightAngle(AngleUnit unit) {
    return kRightAngles[static_cast<std::size_t>(unit)];
}

// An angle in degrees or gradians reduced exactly to less than a turn in its own unit: where it is
// a multiple of half a right angle, which one (0 to 7, counted from 0 anticlockwise; even ones
// are the right angles' multiples); otherwise its radian measure, converted with π to full
// precision.
struct ReducedAngle {
    int octant = -1;  // -1: not a multiple of half a right angle
    double radians = 0.0;
};

ReducedAngle Reduce(double angle, AngleUnit unit) {
    const double right = RightAngle(unit);
    if (right == 0.0) return {-1, angle};
    if (!std::isfinite(angle)) Fail(Failure::InvalidArgument);
    const double turn = std::fmod(angle, 4.0 * right);  // exact
    const double half = right / 2.0;
    if (std::fmod(turn, half) == 0.0) {
        const int halves = static_cast<int>(turn / half);
        return {((halves % 8) + 8) % 8, 0.0};
    }
    return {-1, turn * std::numbers::pi / (2.0 * right)};
}

// The sine and cosine of half a right angle's multiple, by octant: at the odd ones the double
// nearest √2/2 (converted, π/4 gives 0.707106781186547 for some and …548 for others).
constexpr double kHalfSqrt2 = std::numbers::sqrt2 / 2.0;
constexpr std::array<double, 8> kSineAt{0.0, kHalfSqrt2,  1.0,  kHalfSqrt2,
                                        0.0, -kHalfSqrt2, -1.0, -kHalfSqrt2};
constexpr std::array<double, 8> kCosineAt{1.0,  kHalfSqrt2,  0.0, -kHalfSqrt2,
                                          -1.0, -kHalfSqrt2, 0.0, kHalfSqrt2};
// The tangent at the odd octants.
constexpr std::array<double, 8> kTangentAt{0.0, 1.0, 0.0, -1.0, 0.0, 1.0, 0.0, -1.0};

// The message of a pole, naming the angle as typed: "tan270 无穷大或不存在！".
[[noreturn]] void Pole(std::u16string_view name, double angle) {
    std::u16string message(name);
    const NumberText number = FormatNumber(angle);
    if (angle < 0.0) {
        message += u'(';
        message += number.View();
        message += u')';
    } else {
        message += number.View();
    }
    message += u" 无穷大或不存在！";
    FailWithMessage(message, kEmptyValue);
}

double Sine(double angle, AngleUnit unit) {
    const ReducedAngle reduced = Reduce(angle, unit);
    if (reduced.octant >= 0) return kSineAt[static_cast<std::size_t>(reduced.octant)];
    return std::sin(reduced.radians);
}

double Cosine(double angle, AngleUnit unit) {
    const ReducedAngle reduced = Reduce(angle, unit);
    if (reduced.octant >= 0) return kCosineAt[static_cast<std::size_t>(reduced.octant)];
    return std::cos(reduced.radians);
}

double Tangent(double angle, AngleUnit unit) {
    const ReducedAngle reduced = Reduce(angle, unit);
    if (reduced.octant >= 0) {
        if (reduced.octant % 4 == 2) Pole(u"tan", angle);
        return kTangentAt[static_cast<std::size_t>(reduced.octant)];
    }
    return FiniteOrFail(std::tan(reduced.radians));
}

double Cotangent(double angle, AngleUnit unit) {
    const ReducedAngle reduced = Reduce(angle, unit);
    if (reduced.octant >= 0) {
        if (reduced.octant % 4 == 0) Pole(u"ctg", angle);
        return kTangentAt[static_cast<std::size_t>(reduced.octant)];
    }
    return Quotient(1.0, std::tan(reduced.radians));
}

// An inverse's result in the unit; a right angle in radians is π/2.
double FromRadians(double angle, AngleUnit unit) {
    const double right = RightAngle(unit);
    return right != 0.0 ? angle * (2.0 * right) / std::numbers::pi : angle;
}

double RightAngleIn(AngleUnit unit) {
    const double right = RightAngle(unit);
    return right != 0.0 ? right : std::numbers::pi / 2.0;
}

// The arctangent formulas divide by zero at the ends of their domain, where the results are
// right angles.
double ArcSine(double y, AngleUnit unit) {
    if (y == 1.0 || y == -1.0) return y * RightAngleIn(unit);
    return FromRadians(std::atan(Quotient(y, SquareRoot(1.0 - y * y))), unit);
}

double ArcCosine(double y, AngleUnit unit) {
    if (y == 1.0) return 0.0;
    if (y == -1.0) return 2.0 * RightAngleIn(unit);
    return FiniteOrFail(
        FromRadians(std::atan(Quotient(-y, SquareRoot(1.0 - y * y))) + 2.0 * std::atan(1.0), unit));
}

double ArcCotangent(double y, AngleUnit unit) {
    if (y == 0.0) return RightAngleIn(unit);
    return FromRadians(std::atan(Quotient(1.0, y)), unit);
}

// An odd root of a negative number is real: "(-8)x1/y3" is -2.
double Root(double x, double y) {
    const double exponent = Quotient(1.0, y);
    if (x < 0.0 && std::fmod(y, 2.0) != 0.0 && y == std::trunc(y)) return -Power(-x, exponent);
    return Power(x, exponent);
}

double Factorial(double value) {
    const std::int32_t n = [&] {
        try {
            return RoundToInt32(value);
        } catch (const NumberFailure& failure) {
            Fail(failure.failure);
        }
    }();
    double product = 1.0;
    for (std::int32_t i = 1; i <= n; ++i) {
        product = FiniteOrFail(product * i);
    }
    return product;
}

}  // namespace

double ApplyOperation(Op op, double x, double y, AngleUnit unit) {
    switch (op) {
        case Op::Factorial:
            return Factorial(x);
        case Op::Ln:
            return Logarithm(y);
        case Op::Sin:
            return Sine(y, unit);
        case Op::Cos:
            return Cosine(y, unit);
        case Op::Tan:
            return Tangent(y, unit);
        case Op::Ctg:
            return Cotangent(y, unit);
        case Op::Log:
            return Logarithm(y) / std::log(10.0);
        case Op::Abs:
            return std::fabs(y);
        case Op::ArcSin:
            return ArcSine(y, unit);
        case Op::ArcCos:
            return ArcCosine(y, unit);
        case Op::ArcTan:
            return FromRadians(std::atan(y), unit);
        case Op::ArcCtg:
            return ArcCotangent(y, unit);
        case Op::ArcLog:
            return Power(10.0, y);
        case Op::Power:
            return Power(x, y);
        case Op::Exp:
            return FiniteOrFail(std::exp(y));
        case Op::Square:
            return FiniteOrFail(x * x);
        case Op::Reciprocal:
            return Quotient(1.0, x);
        case Op::RootY:
            return Root(x, y);
        case Op::Sqrt:
            return SquareRoot(x);
        // Y*X and Y+X, right operand first as the calculator always wrote them; IEEE products
        // and sums do not depend on the order, so this is only the table kept recognisable.
        case Op::Multiply:
            return FiniteOrFail(y * x);
        case Op::Divide:
            return Quotient(x, y);
        case Op::Add:
            return FiniteOrFail(y + x);
        case Op::Subtract:
            return FiniteOrFail(x - y);
    }
    return 0.0;
}

}  // namespace quorvane

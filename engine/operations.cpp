#include "engine/operations.h"

#include <cmath>
#include <cstdint>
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

// Half a turn and a right angle in each unit, as written (zero for radians, which convert
// nothing and have no exact cases), and the message of the tangent of a right angle.
struct AngleScale {
    double halfTurn;
    double rightAngle;
    std::u16string_view infiniteTangent;
};

constexpr std::array<AngleScale, 3> kAngleScales{{
    {0.0, 0.0, u""},                             // radians
    {180.0, 90.0, u"tan90 无穷大或不存在！"},    // degrees
    {200.0, 100.0, u"tan100 无穷大或不存在！"},  // gradians
}};

AngleScale ScaleOf(AngleUnit unit) {
    return kAngleScales[static_cast<std::size_t>(unit)];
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

// An angle beyond about 5.7E+307 degrees has no radian measure: the product with pi overflows,
// which is the failure (not the invalid argument a sine of infinity would give).
double ToRadians(double angle, AngleUnit unit) {
    const AngleScale scale = ScaleOf(unit);
    return scale.halfTurn != 0.0 ? FiniteOrFail(angle * kPi) / scale.halfTurn : angle;
}

double FromRadians(double angle, AngleUnit unit) {
    const AngleScale scale = ScaleOf(unit);
    return scale.halfTurn != 0.0 ? angle * scale.halfTurn / kPi : angle;
}

}  // namespace

double ApplyOperation(Op op, double x, double y, AngleUnit unit) {
    // Only a unit with a written right angle has the exact cases; radians have none. Asked by
    // the angle functions alone, so the rest do not pay for it.
    const auto right = [unit] { return ScaleOf(unit).rightAngle; };
    const auto atRight = [&right, y] { return right() != 0.0 && y == right(); };

    switch (op) {
        case Op::Factorial:
            return Factorial(x);
        case Op::Ln:
            return Logarithm(y);
        case Op::Sin:
            return std::sin(ToRadians(y, unit));
        case Op::Cos:
            if (atRight()) return 0.0;
            return std::cos(ToRadians(y, unit));
        case Op::Tan:
            if (atRight()) FailWithMessage(ScaleOf(unit).infiniteTangent, kEmptyValue);
            return FiniteOrFail(std::tan(ToRadians(y, unit)));
        case Op::Ctg:
            if (atRight()) return 0.0;
            if (right() != 0.0 && y == 0.0) FailWithMessage(u"ctg0 无穷大或不存在！", kEmptyValue);
            return Quotient(1.0, std::tan(ToRadians(y, unit)));
        case Op::Log:
            return Logarithm(y) / std::log(10.0);
        case Op::Abs:
            return std::fabs(y);
        case Op::ArcSin:
            if (right() != 0.0 && y == 1.0) return right();
            return FromRadians(std::atan(Quotient(y, SquareRoot(1.0 - y * y))), unit);
        case Op::ArcCos:
            // The formula divides by sqrt(1 - Y*Y), zero at 1: arccos 1 is 0 in either unit,
            // where arcsin 1 is special only in degrees and gradians (in radians it is a division
            // by zero).
            if (y == 1.0) return 0.0;
            return FiniteOrFail(FromRadians(
                std::atan(Quotient(-y, SquareRoot(1.0 - y * y))) + 2.0 * std::atan(1.0), unit));
        case Op::ArcTan:
            return FromRadians(std::atan(y), unit);
        case Op::ArcCtg:
            return FromRadians(std::atan(Quotient(1.0, y)), unit);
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
            return Power(x, Quotient(1.0, y));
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

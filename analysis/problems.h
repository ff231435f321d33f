#pragma once

#include <string_view>

namespace quorvane::analysis {

// Why an analysis gave no result, each with the message the windows and the command line show.
enum class Problem {
    NotANumber,          // an input (bound, coefficient) does not evaluate to a number
    EmptyInterval,       // the lower bound is not below the upper bound
    NotEvaluable,        // the function failed at every sample of the interval
    BadEquation,         // more than one "=", or a side is empty
    NoRealRoot,          // the interval holds no root
    NoExtremum,          // the interval holds no extremum
    DegreeOutOfRange,    // polynomial degree not within 1..10
    LeadingZero,         // the polynomial's leading coefficient is 0
    UnknownsOutOfRange,  // a system of fewer than 2 or more than 10 unknowns
    RowLength,           // a row without exactly one coefficient per unknown and a right side
    NoSolution,          // an inconsistent system
    InfinitelyMany,      // a singular, consistent system
    Discontinuity,       // the integrand has a pole or jump between the bounds
    IntegralFailed,      // the integrand failed at a point between the bounds
    Stopped,             // the user stopped the run
    Overflow,            // a result beyond the range of the engine's numbers
    TooLong,             // the expression with a value of A put in is longer than the engine takes
    TooDense,            // roots closer than the scan's finest cells: some may be missing
};

std::u16string_view Describe(Problem problem);

}  // namespace quorvane::analysis

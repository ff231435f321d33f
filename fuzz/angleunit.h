#pragma once

// The angle unit a fuzz input picks with the lowest two bits of a byte: radians, degrees,
// gradians, radians.

#include <cstdint>

#include "engine/evaluator.h"

namespace quorvane::fuzzing {

inline AngleUnit AngleUnitOf(std::uint8_t byte) {
    constexpr AngleUnit kUnits[] = {AngleUnit::Radians, AngleUnit::Degrees, AngleUnit::Gradians,
                                    AngleUnit::Radians};
    return kUnits[byte & 3];
}

}  // namespace quorvane::fuzzing

#pragma once

// The exact value of a calculator expression, in the engine's own syntax ("8x1/2", "sin30",
// "1/3*3"), in the forms a school answer takes: an integer or fraction, a√b/c and sums of such,
// a rational multiple of π. Shown beside the engine's 15-digit result only when the two agree,
// so they never contradict.

#include <optional>
#include <string>
#include <string_view>

#include <ginac/ginac.h>

#include "algebra/exactformmodule.h"
#include "engine/evaluator.h"

namespace quorvane::algebra {

// The expression's exact value as GiNaC computes it from the engine's rules (passes by level,
// leftmost first, groups innermost first, a typed minus looser than "^" and the postfix
// operators, angles in `unit`); nullopt for text the engine concatenates ("2sin30"), for "A",
// and for anything these rules do not cover.
std::optional<GiNaC::ex> EngineValue(std::u16string_view text, AngleUnit unit);

// Whether `value` is an integer, a fraction, a sum of at most three terms a√b/c, or a rational
// multiple of π.
bool IsSchoolForm(const GiNaC::ex& value);

// |exact − decimal| ≤ 1E-12 × max(1, |exact|).
bool Agrees(const GiNaC::ex& exact, double decimal);

// The exact form to show beside the engine's result `decimal` (its text `decimalText`): the
// plain text of the school form when it agrees and says more than the decimal does ("1" beside
// "0.999999999999999", "2√2" beside "2.82842712474619"), else nullopt.
std::optional<std::u16string> ExactForm(std::u16string_view text, AngleUnit unit, double decimal,
                                        std::u16string_view decimalText);

}  // namespace quorvane::algebra

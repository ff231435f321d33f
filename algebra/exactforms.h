#pragma once

// The exact value of a calculator expression, in the engine's own syntax ("8x1/2", "sin30",
// "1/3*3"), in the forms a school answer takes: an integer or fraction, a√b/c and sums of such,
// a rational multiple of π. Shown beside the engine's 15-digit result only when the two agree,
// so they never contradict.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ginac/ginac.h>

#include "algebra/exactformmodule.h"
#include "engine/evaluator.h"

namespace quorvane::algebra {

// The expression's exact value as GiNaC computes it from the engine's rules (passes by level,
// leftmost first, groups innermost first, a typed minus looser than "^" and the postfix
// operators, angles in `unit`); nullopt for text the engine concatenates ("2sin30"), for "A",
// and for anything these rules do not cover.
std::optional<GiNaC::ex> EngineValue(std::u16string_view text, AngleUnit unit);

// The `order`-th derivative by A of the plotted function `text` (engine syntax, angles in
// `unit`), in engine syntax, simplified; nullopt when the text does not convert (concatenated
// text, names the reader does not know, bounds, angles outside radians) or the result has no
// engine form.
std::optional<std::u16string> EngineDerivative(std::u16string_view text, AngleUnit unit, int order);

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

// The polynomial tab's result lines ("x1 = 1.61803398874989", "x2 = 1（2重根）") with each root's
// exact form put in where GiNaC's factorisation over the rationals gives one in the school forms:
// every rational root and the roots of every quadratic factor ("x1 = (1+√5)/2 ≈
// 1.61803398874989"). `coefficients` are the engine texts, highest power first; lines of roots
// of higher factors, and all lines when a coefficient is no exact number, stay as they are.
std::vector<std::u16string> ExactRootLines(const std::vector<std::u16string>& coefficients,
                                           const std::vector<std::u16string>& lines);

}  // namespace quorvane::algebra

#pragma once

// Results as people read them, not GiNaC's own print ("sqrt(2)*x^2"): the notation the 代数
// window reads (so a result can be read back), Qt rich text for the window, and the engine's
// syntax for pasting into the plotter.

#include <optional>
#include <string>

#include <ginac/ginac.h>

namespace quorvane::algebra {

// Terms of a sum from the highest degree down, or, for a series, from the lowest up.
enum class TermOrder { Descending, Ascending };

// "3x^2-2x+1", "(x-1)(x+1)(x^2+1)", "(1+√5)/2", "2√2", "π/6", "3+4i"; ParseNotation reads it
// back to the same value.
std::u16string PlainText(const GiNaC::ex& value, TermOrder order = TermOrder::Descending);

// The same in Qt rich text: superscripts, √ with a bar over its radicand, fractions of numbers
// as small figures, variables in italics.
std::u16string RichText(const GiNaC::ex& value, TermOrder order = TermOrder::Descending);

// The engine's syntax for the same value: x becomes A, every product gets "*", √u is "(u)x1/2",
// e^u is "ex(u)", negative numbers are bracketed. Nullopt when the value has no engine form
// (y, z or i in it).
std::optional<std::u16string> EngineText(const GiNaC::ex& value,
                                         TermOrder order = TermOrder::Descending);

// A number of `digits` significant digits (at most 50), in the notation: "3.14159",
// "1.5*10^-20", "0.1+2.5i".
std::u16string DecimalText(const GiNaC::ex& value, int digits);

}  // namespace quorvane::algebra

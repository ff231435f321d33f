#pragma once

// The calculator's two entry modes and the number bases it shows, which the calculation log
// records beside each result; header-only, so the history store uses them without the
// calculator's rules.

namespace quorvane::calculator {

enum class Mode { Expression, Normal };

enum class Base { Binary = 2, Octal = 8, Decimal = 10, Hexadecimal = 16 };

}  // namespace quorvane::calculator

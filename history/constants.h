#pragma once

// The table of constants of the "杂项功能" window, without Qt: mathematical constants, the
// SI's exact values and CODATA 2018 recommended values, each written as the engine writes a
// number (at most 15 significant digits), so inserting one and pressing "=" gives it back.

#include <span>
#include <string_view>

namespace quorvane::history {

enum class ConstantSource {
    Mathematics,
    // Exact by the definition of the SI units (2019) or by convention (standard gravity, the
    // standard atmosphere), or a product of such values.
    SiExact,
    // Exact in the SI but not a finite decimal (ħ = h/2π): rounded to 15 digits.
    SiDerived,
    Codata2018,
};

struct Constant {
    std::u16string_view name;
    std::u16string_view symbol;
    std::u16string_view value;
    std::u16string_view unit;
    ConstantSource source;
};

std::span<const Constant> Constants();

// "精确值（SI 定义）" and the like: where the value comes from, as the window shows it.
std::u16string_view SourceText(ConstantSource source);

}  // namespace quorvane::history

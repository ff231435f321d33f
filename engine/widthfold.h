#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// What a Chinese input method types in place of the engine's characters: full-width digits,
// letters and "（）＋－＊／＾．", and "×" "÷" "。", become "0"-"9", "A"-"z", "()+-*/^.", "*" "/"
// ".". Everything else stays as it is; "，" in particular is no decimal point and is left for the
// engine to refuse.
std::u16string FoldWidth(std::u16string_view text);
// The one character's engine form, or the character itself.
char16_t FoldWidth(char16_t c);

}  // namespace quorvane

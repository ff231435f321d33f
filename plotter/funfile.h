#pragma once

// The function file (.FUN): one item per line, CR LF, numbers in the invariant number text (the
// window values single precision, 7 digits; the rest 15), texts in double quotes. Items: width,
// height, top, left of the user window; YMax, YMin; the parametric flag; the expression (x(t)
// first when parametric); XEnd, XStart, the point count N; N pairs x, y. A curve with gaps writes
// its defined samples as the N pairs and then one more line, a quoted text of the gaps' positions
// in the whole run of samples ("1-500 731"); a file without it has no gaps. Read completely and
// checked before anything is applied.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

inline constexpr std::u16string_view kReadFailed = u"读取失败！";
inline constexpr std::u16string_view kSaveFailed = u"保存失败！";
inline constexpr std::u16string_view kQuoteRefused = u"函数表达式不能包含双引号！";

// The most items a file has (parametric, 32767 pairs), and the most bytes that many can take with
// room for blanks and long expressions: a longer file is refused before it is read.
inline constexpr std::size_t kMaxFunFileItems = 13 + 2 * 32767;
inline constexpr std::size_t kMaxFunFileBytes = kMaxFunFileItems * 64;

struct FunFile {
    UserWindow Window;
    PlotFunction Function;
    bool Parametric = false;
};

// The 1-based positions of the undefined samples, runs of neighbours as "first-last", separated
// by blanks: "1-500 731".
std::u16string GapPositionsText(const std::vector<int>& positions);
// The positions of such a text, each from 1 to `highest`; nothing unless the text is exactly as
// GapPositionsText writes it.
std::optional<std::vector<int>> ReadGapPositions(std::u16string_view text, int highest);

// The file's text, to be written as UTF-8; nothing when an expression holds a double quote (the
// format cannot).
std::optional<std::u16string> WriteFunFile(const PlotFunction& function, const UserWindow& window,
                                           bool parametric);

// The file's text (decoded: UTF-8, or GB18030 when the bytes are not UTF-8). Takes CR LF or LF
// line ends and commas between items. Nothing unless every item is there and valid: numbers that
// convert, a finite window with width and height not 0, the flag 0 or 1, 0 <= N <= 32767 and
// exactly N pairs, the last one ended by its line end (else the file was cut inside it). A flag-0
// file has no FunExprX.
std::optional<FunFile> ReadFunFile(std::u16string_view text);

}  // namespace quorvane::plotter

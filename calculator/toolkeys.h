#pragma once

// The keys of the calculator's tools that code outside the command table names: the entry's
// history and clipboard keys, and the tool windows the application opens. The other keys are
// written in their command rows only.

namespace quorvane::calculator::tool {

inline constexpr char kCopy[] = "btncopy";
inline constexpr char kPaste[] = "btnpaste";
inline constexpr char kUndo[] = "btnundo";
inline constexpr char kRedo[] = "btnredo";
inline constexpr char kStatistics[] = "btnTJ";
inline constexpr char kConverter[] = "btnHL";
inline constexpr char kPlotter[] = "btnfun";
inline constexpr char kBigNumbers[] = "btnlarge";
inline constexpr char kEquations[] = "btnfangcheng";
inline constexpr char kOthers[] = "btnothers";
inline constexpr char kAlgebra[] = "btnalgebra";
inline constexpr char kAbout[] = "btnabout";

}  // namespace quorvane::calculator::tool

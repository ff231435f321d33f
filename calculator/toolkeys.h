#pragma once

// The keys of the calculator's tools, written once: the tool table, the command table and the
// window's start state all name tools through these.

namespace quorvane::calculator::tool {

inline constexpr char kCopy[] = "btncopy";
inline constexpr char kPaste[] = "btnpaste";
inline constexpr char kUndo[] = "btnundo";
inline constexpr char kRedo[] = "btnredo";
inline constexpr char kExpressionMode[] = "btnBDS";
inline constexpr char kNormalMode[] = "btncommon";
inline constexpr char kDecimal[] = "btn10";
inline constexpr char kOctal[] = "btn8";
inline constexpr char kBinary[] = "btn2";
inline constexpr char kHexadecimal[] = "btn16";
inline constexpr char kDegrees[] = "btnJD";
inline constexpr char kRadians[] = "btnHD";
inline constexpr char kGradians[] = "btnTD";
inline constexpr char kStatistics[] = "btnTJ";
inline constexpr char kConverter[] = "btnHL";
inline constexpr char kPlotter[] = "btnfun";
inline constexpr char kBigNumbers[] = "btnlarge";
inline constexpr char kEquations[] = "btnfangcheng";
inline constexpr char kOthers[] = "btnothers";
inline constexpr char kAbout[] = "btnabout";
inline constexpr char kHelp[] = "btnhelp";
inline constexpr char kMail[] = "btnEmail";
inline constexpr char kWeb[] = "btnWeb";

}  // namespace quorvane::calculator::tool

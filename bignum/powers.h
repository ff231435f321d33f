#pragma once

// The power and factorial runs of the big-number window (and of the command line): computed with
// GMP's fast algorithms in pieces, with a report after each piece, ending with exactly the text
// the step-by-step loop of digit-string multiplications gives.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/messagesink.h"
#include "engine/resulttexts.h"

namespace quorvane::bignum {

enum class RunOutcome {
    Done,       // result holds the text
    Refused,    // a message said why; nothing is to change
    Cancelled,  // the report asked to stop
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Refused;
    std::u16string result;
};

// After step k of total (1 <= k <= total); false stops the run. Steps may be reported in
// strides when several are computed at once; the last step is always reported.
using StepReport = std::function<bool(int k, int total)>;

// The exponent or n: a number rounded (halves to even) to a signed 16-bit integer.
std::optional<int> ParseCount(std::u16string_view text);

// The text of multiplying "1" by the base `exponent` times; "输入错误！" for an exponent that is no
// number, out of range or negative, and after a failed multiplication.
RunResult PowerOfDigitStrings(std::u16string_view base, std::u16string_view exponent,
                              MessageSink& messages, const StepReport& report);
// Its two halves, for a caller that runs the second elsewhere: the exponent and the result's size
// checked (nothing after the message), then the run, whose only message is a failed
// multiplication's.
std::optional<int> PowerExponent(std::u16string_view base, std::u16string_view exponent,
                                 MessageSink& messages);
RunResult PowerOfBase(std::u16string_view base, int exponent, MessageSink& messages,
                      const StepReport& report);

// The question says 1000 but only factorials above 9000 ask it: below that a run ends quickly
// enough, and the question keeps the words users know.
inline constexpr int kLongFactorial = 9000;
inline constexpr std::u16string_view kLongFactorialQuestion =
    u"计算超过1000的阶乘，需要大量的时间，继续吗";

// n!, the text of multiplying 1, 2, ... n in turn; "输入错误！" for an n that is no number or out
// of range, "阶乘n不可为负数！" for a negative one. Above 9000 `confirmLong` is asked first.
RunResult FactorialOfDigitStrings(std::u16string_view n, MessageSink& messages,
                                  const std::function<bool()>& confirmLong,
                                  const StepReport& report);
// Its two halves: n and the result's size checked and the question asked (nothing when refused
// or declined), then the run, which has no message.
std::optional<int> FactorialN(std::u16string_view n, MessageSink& messages,
                              const std::function<bool()>& confirmLong);
RunResult FactorialOf(int n, const StepReport& report);

// A result is refused before its run when its estimated digits are more than the machine's memory
// can hold: the run would end with the whole program out of memory. These are the digits a
// power's or a factorial's result has at most, from the operands alone.
double PowerDigits(std::u16string_view base, int exponent);
double FactorialDigits(int n);
// The memory a result's digit takes while it is computed, turned into text and shown (GMP's
// number and its text, the result text, the box's text and its layout).
inline constexpr std::uint64_t kBytesPerResultDigit = 16;
// The machine's memory over kBytesPerResultDigit.
double MostResultDigits();
// False after "结果约有…位，超出内存所能容纳的大小，无法计算！" when `digits` is above `most`.
bool ResultFits(double digits, MessageSink& messages, double most = MostResultDigits());

}  // namespace quorvane::bignum

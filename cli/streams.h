#pragma once

// How the commands read their standard input and finish their output: reading stops at a read
// error instead of taking it for the end, no line is held longer than a command can use, and a
// result that could not be written makes the command fail.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quorvane::cli {

enum class LineRead { Line, End, Error, TooLong };

// The next line without its LF or CR LF. A line of more than `keep` bytes is TooLong as soon as
// that is known, and the reading stops there: memory does not grow past `keep` and a line that
// never ends (/dev/zero) does not hold the command.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t keep);

// The longest line a command reads from standard input: an expression has at most 32,767
// characters, so a longer line fails the same way when only this much of it is kept.
inline constexpr std::size_t kLongestLine = 1 << 20;

// Hands each line of `in` to `take` while `out` can still be written, the first without a
// byte-order mark. A read error or a line longer than kLongestLine ends the reading and is said
// on `err`: false then.
bool ReadInputLines(std::istream& in, std::ostream& out, std::ostream& err,
                    const std::function<void(std::string& line)>& take);

enum class PiecesRead { Done, Error, TooLong };

// The input in pieces, each cut just after a byte `cutAfter` accepts, so that no unit the caller
// splits on spans two pieces. A unit of more than `longest` bytes ends the reading (TooLong).
PiecesRead ReadPieces(std::istream& in, std::size_t longest,
                      const std::function<bool(char)>& cutAfter,
                      const std::function<void(std::string_view)>& take);

// "无法读取标准输入" on `err`, for a command that met a read error.
void ReportUnreadableInput(std::ostream& err);

// "标准输入的一行太长（超过 1 MiB），已停止读取" (`source` "标准输入" or "文件 NAME", `unit`
// "一行" or "一项"), for a command that met a unit longer than it reads.
void ReportTooLong(std::ostream& err, std::string_view source, std::string_view unit,
                   std::size_t limit);

// The command's exit status once its output is flushed: 1 after "写入失败" on `err` when the
// output could not be written, else `status`.
int Finish(std::ostream& out, std::ostream& err, int status);

}  // namespace quorvane::cli

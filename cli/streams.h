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

enum class LineRead { Line, End, Error };

// The next line without its LF or CR LF. Only its first `keep` bytes are kept; the rest of a
// longer line is read and dropped, so memory does not grow with the input.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t keep);

// The input in pieces, each cut just after a byte `cutAfter` accepts, so that no unit the caller
// splits on spans two pieces. A unit of more than `longest` bytes is dropped whole, so memory
// does not grow with the input. False after a read error.
bool ReadPieces(std::istream& in, std::size_t longest, const std::function<bool(char)>& cutAfter,
                const std::function<void(std::string_view)>& take);

// "无法读取标准输入" on `err`, for a command that met a read error.
void ReportUnreadableInput(std::ostream& err);

// The command's exit status once its output is flushed: 1 after "写入失败" on `err` when the
// output could not be written, else `status`.
int Finish(std::ostream& out, std::ostream& err, int status);

}  // namespace quorvane::cli

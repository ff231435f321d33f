#include "cli/streams.h"

#include "io/wholefile.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

namespace quorvane::cli {

namespace {

// The stream buffers of files report a failed read by throwing; the istream reads below turn
// that into badbit, which is what these functions look at.
std::size_t ReadSome(std::istream& in, char* buffer, std::size_t size) {
    if (!in.good()) return 0;
    in.read(buffer, static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount());
}

}  // namespace

LineRead ReadLine(std::istream& in, std::string& line, std::size_t keep) {
    line.clear();
    if (!in.good() || in.rdbuf() == nullptr) return in.bad() ? LineRead::Error : LineRead::End;
    // The stream's getline finds the LF in its buffer at once, where a byte at a time costs more
    // than evaluating the line; a longer line comes in several pieces, each full one marked by
    // failbit alone. A failed read is badbit.
    char piece[4096];
    bool any = false;
    for (;;) {
        in.getline(piece, sizeof piece);
        std::size_t got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) return LineRead::Error;
        // The LF was taken (counted, not stored) unless the piece filled up or the input ended.
        const bool ended = !in.fail() && !in.eof();
        if (ended) --got;
        any = any || ended || got > 0;
        // Nothing more is kept of a line that is refused.
        if (got > keep - line.size()) return LineRead::TooLong;
        // Grown by doubling, but never past what may be kept.
        if (line.size() + got > line.capacity())
            line.reserve(std::min(keep, std::max(2 * line.capacity(), line.size() + got)));
        line.append(piece, got);
        if (ended || in.eof()) break;
        in.clear();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any ? LineRead::Line : LineRead::End;
}

bool ReadInputLines(std::istream& in, std::ostream& out, std::ostream& err,
                    const std::function<void(std::string& line)>& take) {
    std::string line;
    LineRead read = LineRead::End;
    bool first = true;
    // Output that can no longer be written ends the reading.
    while (out && (read = ReadLine(in, line, kLongestLine)) == LineRead::Line) {
        // Only the input's start marks its encoding; a mark further on is text.
        if (first) line.erase(0, line.size() - io::WithoutByteOrderMark(line).size());
        first = false;
        take(line);
    }
    if (in.bad()) {
        ReportUnreadableInput(err);
        return false;
    }
    if (read == LineRead::TooLong) {
        ReportTooLong(err, "标准输入", "一行", kLongestLine);
        return false;
    }
    return true;
}

PiecesRead ReadPieces(std::istream& in, std::size_t longest,
                      const std::function<bool(char)>& cutAfter,
                      const std::function<void(std::string_view)>& take) {
    std::vector<char> buffer(65536);
    std::string carried;
    for (;;) {
        const std::size_t got = ReadSome(in, buffer.data(), buffer.size());
        if (got == 0) break;
        carried.append(buffer.data(), got);
        std::size_t cut = carried.size();
        while (cut > 0 && !cutAfter(carried[cut - 1]))
            --cut;
        if (cut > 0) {
            take(std::string_view(carried).substr(0, cut));
            carried.erase(0, cut);
        }
        if (carried.size() > longest) return PiecesRead::TooLong;
    }
    if (in.bad()) return PiecesRead::Error;
    if (!carried.empty()) take(carried);
    return PiecesRead::Done;
}

void ReportUnreadableInput(std::ostream& err) {
    err << "无法读取标准输入\n";
}

void ReportTooLong(std::ostream& err, std::string_view source, std::string_view unit,
                   std::size_t limit) {
    err << source << "的" << unit << "太长" << io::DescribeFailure(io::ReadFailure::TooLarge, limit)
        << "，已停止读取\n";
}

int Finish(std::ostream& out, std::ostream& err, int status) {
    out.flush();
    if (out) return status;
    err << "写入失败：结果无法写入标准输出\n";
    return 1;
}

}  // namespace quorvane::cli

#pragma once

// The algebra module's entry, in C types only, as the plot module's (cli/plotentry.h): the
// module is built against GiNaC's shared C++ runtime, the program may link its own.

#include <cstddef>
#include <ios>
#include <streambuf>

#include "algebra/exactformmodule.h"
#include "cli/plotentry.h"

extern "C" {
// Reads at most `size` bytes from the stream `stream` stands for; 0 at its end, -1 after an
// error.
typedef long (*QuorvaneRead)(void* stream, char* bytes, std::size_t size);
// Runs `algebra …` or `matrix …` (argv[0] is the command's name); returns its exit status.
typedef int (*QuorvaneAlgebraEntry)(int argc, const char* const* argv, QuorvaneRead read, void* in,
                                    QuorvaneWrite write, void* out, void* err);
}

namespace quorvane::cli {

inline constexpr char kAlgebraEntryName[] = "quorvane_run_algebra";
using algebra::kAlgebraModuleName;

// An input stream's buffer filled through a QuorvaneRead.
class ReadBuffer final : public std::streambuf {
  public:
    ReadBuffer(QuorvaneRead read, void* stream) : read_(read), stream_(stream) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const long got = read_(stream_, buffer_, sizeof buffer_);
        // Thrown here, the stream reading it takes it for a read error (its bad bit).
        if (got < 0) throw std::ios_base::failure("read error");
        if (got == 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(*gptr());
    }

  private:
    QuorvaneRead read_;
    void* stream_;
    char buffer_[4096];
};

}  // namespace quorvane::cli

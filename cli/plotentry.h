#pragma once

// The plot module's entry, in C types only: quorvane-cli and the module it loads share no C++
// object, so they need not share a C++ runtime or its layout (a Windows build may mix them).

#include <cstddef>
#include <ostream>
#include <streambuf>

#include "io/module.h"

extern "C" {
// Writes `size` bytes to the stream that `stream` stands for.
typedef void (*QuorvaneWrite)(void* stream, const char* bytes, std::size_t size);
// Runs the plot command on the arguments argv[0] … argv[argc - 1]; returns its exit status.
typedef int (*QuorvanePlotEntry)(int argc, const char* const* argv, QuorvaneWrite write, void* out,
                                 void* err);
}

namespace quorvane::cli {

inline constexpr char kPlotEntryName[] = "quorvane_run_plot";

// An output stream's buffer that hands what is written to a QuorvaneWrite.
class WriteBuffer final : public std::streambuf {
  public:
    WriteBuffer(QuorvaneWrite write, void* stream) : write_(write), stream_(stream) {}

  protected:
    std::streamsize xsputn(const char* bytes, std::streamsize size) override {
        write_(stream_, bytes, static_cast<std::size_t>(size));
        return size;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        write_(stream_, &byte, 1);
        return c;
    }

  private:
    QuorvaneWrite write_;
    void* stream_;
};

}  // namespace quorvane::cli

// libFuzzer target: the plot file (.qvplot) reader on any bytes, as a file edited by hand or cut
// short arrives. A file that reads must, saved again, read back and write the same bytes: the
// plot window saves what it opened.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "plotter/plotfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane::plotter;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<PlotFile> file = ReadPlotFile(bytes);
    if (!file) return 0;
    const QByteArray written = WritePlotFile(file->Curves, file->Window);
    const std::optional<PlotFile> again = ReadPlotFile(written);
    if (!again || WritePlotFile(again->Curves, again->Window) != written) std::abort();
    return 0;
}

// libFuzzer target: the function file (.FUN) reader on any text, as a file from another system or
// edited by hand arrives. A file that reads must, once saved again, read back with the same
// expressions and the same samples as the format writes them (15 significant digits), since the
// plot window saves what it opened.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "plotter/funfile.h"

namespace {

bool SameAsWritten(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (quorvane::FormatDouble(a[i]) != quorvane::FormatDouble(b[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane::plotter;
    const std::u16string text =
        quorvane::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto file = ReadFunFile(text);
    if (!file) return 0;
    const auto written = WriteFunFile(file->Function, file->Window, file->Parametric);
    if (!written) return 0;  // an expression holding a double quote is refused, as it should be
    const auto again = ReadFunFile(*written);
    if (!again || again->Parametric != file->Parametric ||
        again->Function.FunExpr != file->Function.FunExpr ||
        again->Function.FunExprX != file->Function.FunExprX ||
        again->Function.PointCount() != file->Function.PointCount() ||
        !SameAsWritten(again->Function.XValues, file->Function.XValues) ||
        !SameAsWritten(again->Function.YValues, file->Function.YValues)) {
        std::abort();  // saving what was opened lost or changed it
    }
    return 0;
}

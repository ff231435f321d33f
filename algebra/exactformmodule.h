#pragma once

// The exact forms beside the calculator's results, from the algebra module, which is loaded the
// first time one is asked for: the calculator and `quorvane-cli eval` start without GiNaC, and
// link none. C types only cross into the module, which may have a C++ runtime of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluator.h"
#include "io/module.h"

extern "C" {
// Writes into `out` (room for `capacity` units) the exact form of the calculator expression
// `text` whose engine result is `value`, written `decimal`, angles in `unit` (0 radians,
// 1 degrees, 2 gradians); returns its length, 0 when it has none.
typedef std::size_t (*QuorvaneExactFormEntry)(const char16_t* text, std::size_t size, int unit,
                                              double value, const char16_t* decimal,
                                              std::size_t decimalSize, char16_t* out,
                                              std::size_t capacity);
// Writes into `out` the polynomial tab's result `lines` (joined by LF) with the roots' exact forms
// put in, for the coefficients `coefficients` (engine texts joined by LF, highest power first);
// returns its length, 0 when it does not fit.
typedef std::size_t (*QuorvaneExactRootsEntry)(const char16_t* coefficients, std::size_t size,
                                               const char16_t* lines, std::size_t linesSize,
                                               char16_t* out, std::size_t capacity);
// Writes into `out` the order-th derivative by A of the plotted function `text` (engine syntax,
// angles in `unit` as above), in engine syntax; returns its length, 0 when the text does not
// convert.
typedef std::size_t (*QuorvaneEngineDerivativeEntry)(const char16_t* text, std::size_t size,
                                                     int unit, int order, char16_t* out,
                                                     std::size_t capacity);
}

namespace quorvane::algebra {

inline constexpr const char* kAlgebraModuleName = QUORVANE_MODULE_FILE("quorvane-cli-algebra");
inline constexpr char kExactFormEntryName[] = "quorvane_exact_form";
inline constexpr char kExactRootsEntryName[] = "quorvane_exact_root_lines";
inline constexpr char kEngineDerivativeEntryName[] = "quorvane_engine_derivative";
// The lines the root entry takes and gives, as one text across the entry: separated by line
// feeds.
inline std::u16string JoinedLines(const std::vector<std::u16string>& lines) {
    std::u16string joined;
    for (const std::u16string& line : lines) {
        if (!joined.empty()) joined += u'\n';
        joined += line;
    }
    return joined;
}
inline std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string_view::npos;
         start = end + 1) {
        lines.emplace_back(text.substr(start, end - start));
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// Longer expressions get no exact form: the calculator computes it in process on every "=".
inline constexpr std::size_t kLongestExactText = 200;
// The longest form the module hands back.
inline constexpr std::size_t kLongestExactForm = 512;
// The longest derivative text the module hands back (a plotted curve's text).
inline constexpr std::size_t kLongestDerivativeText = 1000;

class ExactFormModule {
  public:
    // Whether the module is there and has its entry; loads it the first time.
    bool Available();
    // The exact form of `text` beside the engine's `value` (written `decimal`); nullopt when it
    // has none or the module is missing.
    std::optional<std::u16string> Of(std::u16string_view text, AngleUnit unit, double value,
                                     std::u16string_view decimal);

    // The polynomial tab's result lines with exact roots put in (ExactRootLines); the lines as
    // they are without the module.
    std::vector<std::u16string> RootLines(const std::vector<std::u16string>& coefficients,
                                          const std::vector<std::u16string>& lines);

    // The order-th derivative by A of a plotted function's text, in engine syntax; nullopt when
    // the text does not convert or the module is missing.
    std::optional<std::u16string> Derivative(std::u16string_view text, AngleUnit unit, int order);

  private:
    bool tried_ = false;
    QuorvaneEngineDerivativeEntry derivative_ = nullptr;
    QuorvaneExactFormEntry entry_ = nullptr;
    QuorvaneExactRootsEntry roots_ = nullptr;
};

}  // namespace quorvane::algebra

// The algebra module: what quorvane-cli calls once it has loaded it.
#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "algebra/exactformmodule.h"
#include "algebra/exactforms.h"
#include "cli/algebracommand.h"
#include "cli/algebraentry.h"

extern "C" QUORVANE_MODULE_EXPORT int quorvane_run_algebra(int argc, const char* const* argv,
                                                           QuorvaneRead read, void* in,
                                                           QuorvaneWrite write, void* out,
                                                           void* err) {
    quorvane::cli::ReadBuffer inBuffer(read, in);
    quorvane::cli::WriteBuffer outBuffer(write, out);
    quorvane::cli::WriteBuffer errBuffer(write, err);
    std::istream inStream(&inBuffer);
    std::ostream outStream(&outBuffer);
    std::ostream errStream(&errBuffer);
    const std::vector<std::string> args(argv, argv + argc);
    try {
        return quorvane::cli::RunAlgebraCommand(args, inStream, outStream, errStream);
    } catch (const std::bad_alloc&) {
        errStream << "内存不足\n";
    } catch (const std::exception&) {
        errStream << "无法计算这个表达式\n";
    }
    return 1;
}

namespace {

// The angle unit the program passes as its number; nothing for any other number.
std::optional<quorvane::AngleUnit> UnitOf(int unit) {
    constexpr quorvane::AngleUnit kUnits[] = {
        quorvane::AngleUnit::Radians, quorvane::AngleUnit::Degrees, quorvane::AngleUnit::Gradians};
    if (unit < 0 || unit > 2) return std::nullopt;
    return kUnits[unit];
}

// A text handed back in the caller's room: its length, 0 when there is none or it does not fit.
std::size_t HandBack(const std::optional<std::u16string>& text, char16_t* out,
                     std::size_t capacity) {
    if (!text || text->size() > capacity) return 0;
    std::copy(text->begin(), text->end(), out);
    return text->size();
}

}  // namespace

extern "C" QUORVANE_MODULE_EXPORT std::size_t quorvane_exact_form(
    const char16_t* text, std::size_t size, int unit, double value, const char16_t* decimal,
    std::size_t decimalSize, char16_t* out, std::size_t capacity) {
    const std::optional<quorvane::AngleUnit> angles = UnitOf(unit);
    if (!angles) return 0;
    try {
        return HandBack(
            quorvane::algebra::ExactForm({text, size}, *angles, value, {decimal, decimalSize}), out,
            capacity);
    } catch (const std::exception&) {
        return 0;
    }
}

extern "C" QUORVANE_MODULE_EXPORT std::size_t quorvane_exact_root_lines(
    const char16_t* coefficients, std::size_t size, const char16_t* lines, std::size_t linesSize,
    char16_t* out, std::size_t capacity) {
    try {
        using quorvane::algebra::SplitLines;
        return HandBack(quorvane::algebra::JoinedLines(quorvane::algebra::ExactRootLines(
                            SplitLines({coefficients, size}), SplitLines({lines, linesSize}))),
                        out, capacity);
    } catch (const std::exception&) {
        return 0;
    }
}

extern "C" QUORVANE_MODULE_EXPORT std::size_t quorvane_engine_derivative(const char16_t* text,
                                                                         std::size_t size, int unit,
                                                                         int order, char16_t* out,
                                                                         std::size_t capacity) {
    const std::optional<quorvane::AngleUnit> angles = UnitOf(unit);
    if (!angles) return 0;
    try {
        return HandBack(quorvane::algebra::EngineDerivative({text, size}, *angles, order), out,
                        capacity);
    } catch (const std::exception&) {
        return 0;
    }
}

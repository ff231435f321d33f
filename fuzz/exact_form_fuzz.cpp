// libFuzzer target: the calculator's exact forms on the input as a calculator expression (UTF-8),
// as "=" computes them in process: the first byte's lowest two bits choose the angle unit. A
// form shown must read back in the notation and agree with the engine's own result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "algebra/exactforms.h"
#include "algebra/notation.h"
#include "engine/evaluator.h"
#include "engine/messagesink.h"
#include "engine/numbertext.h"
#include "engine/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    if (size == 0 || size > 120) return 0;
    constexpr AngleUnit kUnits[] = {AngleUnit::Radians, AngleUnit::Degrees, AngleUnit::Gradians,
                                    AngleUnit::Radians};
    const AngleUnit unit = kUnits[data[0] & 3];
    const std::u16string text =
        FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    NullMessageSink sink;
    Evaluator evaluator(sink, [unit] { return unit; });
    const std::u16string result = evaluator.EvaluateExpression(text);
    const std::optional<double> value = TryParseNumber(result);
    // Also without an engine result: the translation alone must never fail.
    algebra::EngineValue(text, unit);
    if (!value) return 0;
    const std::optional<std::u16string> form = algebra::ExactForm(text, unit, *value, result);
    if (form && !algebra::Agrees(algebra::ParseNotation(*form), *value)) std::abort();
    return 0;
}

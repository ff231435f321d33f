// libFuzzer target: the evaluator and the number test on any text, as the entry, the tool windows'
// boxes and `quorvane-cli eval` hand it over. The first byte's lowest two bits pick the angle unit
// (radians, degrees, gradians, radians); the rest is the expression as UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "fuzz/angleunit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const quorvane::AngleUnit unit = quorvane::fuzzing::AngleUnitOf(data[0]);
    const std::u16string text =
        quorvane::FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    quorvane::NullMessageSink sink;
    quorvane::Evaluator evaluator(sink, [unit] { return unit; });
    std::u16string result = evaluator.EvaluateExpression(text);
    quorvane::IsNumberText(result);
    // The same evaluator again, as the calculator keeps one across "=" presses.
    evaluator.EvaluateExpression(result + text);

    std::u16string value = text;
    quorvane::IsNumberText(value);
    (void)quorvane::TryParseNumber(text);
    return 0;
}

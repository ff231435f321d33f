// libFuzzer target: the compiled form of an expression against the text engine, on any text.
// The first byte picks the angle unit (lowest two bits) and the value of "A" (the rest, from a
// table of edge values, or the next eight bytes as a double); the rest is the expression as
// UTF-8. The result text, the messages and the registers must be the text engine's, and the
// value alone (one value or a row of lanes) the one that text gives; a sample the value alone
// leaves to the text engine is undefined only where the text engine fails with a message.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/compiled.h"
#include "engine/utf.h"
#include "fuzz/angleunit.h"

namespace {

class RecordingSink final : public quorvane::MessageSink {
  public:
    void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
    std::vector<std::u16string> messages;
};

constexpr double kValues[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.5,
                              -0.5,
                              90.0,
                              100.0,
                              -90.0,
                              2.0,
                              1e-5,
                              1e15,
                              -1e15,
                              170.5,
                              1e300,
                              -1e-320,
                              1.7976931348623157e308,
                              3.14159265358979,
                              45.0,
                              1e-4};

// Bit for bit: -0 is not 0, and an unwritten register is not a written one.
template <typename T>
bool Same(const std::optional<T>& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value()) return false;
    if constexpr (std::is_same_v<T, double>) {
        return !a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
    } else {
        return a == b;
    }
}

bool Same(const quorvane::RegisterWrites& a, const quorvane::RegisterWrites& b) {
    return Same(a.OperandX, b.OperandX) && Same(a.OperandY, b.OperandY) &&
           Same(a.ResultValue, b.ResultValue) && Same(a.LeftOperandLength, b.LeftOperandLength) &&
           Same(a.RightOperandLength, b.RightOperandLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const quorvane::AngleUnit unit = quorvane::fuzzing::AngleUnitOf(data[0]);
    const unsigned pick = data[0] >> 2;
    std::size_t from = 1;
    double a = 0.0;
    if (pick < std::size(kValues)) {
        a = kValues[pick];
    } else if (size >= 9) {
        std::memcpy(&a, data + 1, sizeof a);
        from = 9;
        if (!std::isfinite(a)) return 0;
    }
    const std::u16string text = quorvane::FromUtf8(
        std::string_view(reinterpret_cast<const char*>(data) + from, size - from));
    const std::optional<quorvane::CompiledExpression> program = quorvane::Compile(text);
    if (!program) return 0;

    const quorvane::AngleQuestion question = [unit] { return unit; };
    RecordingSink textSink, programSink;
    quorvane::Evaluator engine(textSink, question), compiled(programSink, question);
    const quorvane::Evaluation expected = engine.Evaluate(program->Substituted(a));
    bool modelled = false;
    const quorvane::Evaluation got = program->EvaluateText(a, compiled, &modelled);
    if (got.text != expected.text || programSink.messages != textSink.messages ||
        !Same(got.registers, expected.registers)) {
        std::abort();
    }

    RecordingSink valueSink;
    quorvane::Evaluator valueOnly(valueSink, question);
    const std::optional<double> value = program->Value(a, question);
    std::array<double, quorvane::CompiledExpression::kLanes> lanesA;
    lanesA.fill(a);
    std::array<std::optional<double>, quorvane::CompiledExpression::kLanes> lanes;
    program->ValueLanes(lanesA, question, lanes);
    if (value.has_value() != modelled || program->ValueText(a, valueOnly) != expected.text ||
        valueSink.messages != textSink.messages) {
        std::abort();
    }
    for (const std::optional<double>& lane : lanes) {
        if (!Same(lane, value)) std::abort();
    }

    const std::optional<double> sample = program->Sample(a, question);
    if (value) {
        if (!Same(sample, value)) std::abort();
    } else if (sample) {
        std::u16string result = expected.text;
        if (!std::isnan(*sample) || quorvane::IsNumberText(result) == quorvane::kYes ||
            textSink.messages.empty()) {
            std::abort();
        }
    }
    std::array<std::optional<double>, quorvane::CompiledExpression::kLanes> samples;
    program->SampleLanes(lanesA, question, samples);
    for (const std::optional<double>& lane : samples) {
        if (!Same(lane, sample)) std::abort();
    }
    return 0;
}

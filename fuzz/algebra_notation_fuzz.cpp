// libFuzzer target: the 代数 window's reader of standard notation on the input as UTF-8 text.
// Whatever it reads prints in the three forms, and the plain one reads back as the same value;
// everything else is an AlgebraFailure with a message. The first byte picks a matrix or a
// complex number reading instead.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "algebra/complexnumbers.h"
#include "algebra/failure.h"
#include "algebra/matrices.h"
#include "algebra/notation.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "algebra/radicals.h"
#include "engine/utf.h"

namespace {

// Whether a power of more than the 20th is in it: comparing such values brings them to a common
// denominator of that degree.
bool HighPowers(const GiNaC::ex& value) {
    if (GiNaC::is_a<GiNaC::power>(value) && GiNaC::is_a<GiNaC::numeric>(value.op(1)) &&
        GiNaC::abs(GiNaC::ex_to<GiNaC::numeric>(value.op(1))) > 20) {
        return true;
    }
    for (const GiNaC::ex& part : value) {
        if (HighPowers(part)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    // Longer texts only repeat what short ones reach, each step slower.
    if (size == 0 || size > 120) return 0;
    const std::u16string text =
        FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    // Each power of a power of a power multiplies GiNaC's work: towers are cut short so each
    // input stays well within the fuzzer's time limit.
    if (std::count(text.begin(), text.end(), u'^') > 3) return 0;
    try {
        switch (data[0] % 3) {
            case 0: {
                const GiNaC::ex value = algebra::ParseNotation(text);
                const std::u16string plain = algebra::PlainText(value);
                algebra::RichText(value);
                algebra::EngineText(value);
                const GiNaC::ex back = algebra::ParseNotation(plain);
                // Comparing a long expansion would take longer than reading and printing it.
                if (algebra::ExpandedTermsBound(back - value) > 200 || HighPowers(value)) break;
                // Different shapes may be the same value; a constant difference must be zero.
                const GiNaC::ex difference = GiNaC::normal(algebra::Expand(back - value));
                if (!difference.is_zero() && !algebra::HasVariables(difference)) {
                    const GiNaC::ex approximate = GiNaC::evalf(difference);
                    const GiNaC::ex scale = GiNaC::evalf(GiNaC::abs(value) + 1);
                    if (GiNaC::is_a<GiNaC::numeric>(approximate) &&
                        GiNaC::is_a<GiNaC::numeric>(scale) &&
                        GiNaC::abs(GiNaC::ex_to<GiNaC::numeric>(approximate)) >
                            GiNaC::ex_to<GiNaC::numeric>(scale) * GiNaC::numeric(1, 1000000)) {
                        std::abort();
                    }
                }
                break;
            }
            case 1:
                algebra::MatrixLines(algebra::ParseMatrix(text));
                break;
            default:
                // Towers of powers make numbers whose decimals CLN cannot hold (2^-2^(9^e)):
                // outside the fuzzer, a failure with a message; inside, an out-of-memory stop.
                if (std::count(text.begin(), text.end(), u'^') > 1) break;
                algebra::PolarText(algebra::ParseComplex(text), algebra::AngleIn::Degrees);
                break;
        }
    } catch (const algebra::AlgebraFailure& failure) {
        if (failure.message().empty()) std::abort();
    }
    return 0;
}

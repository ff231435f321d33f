// libFuzzer target: the 代数 window's reader of standard notation on the input as UTF-8 text.
// Whatever it reads prints in the three forms, and the plain one reads back as the same value;
// everything else is an AlgebraFailure with a message. The first byte picks a matrix or a
// complex number reading instead.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "algebra/complexnumbers.h"
#include "algebra/failure.h"
#include "algebra/matrices.h"
#include "algebra/notation.h"
#include "algebra/printing.h"
#include "algebra/radicals.h"
#include "engine/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    if (size == 0 || size > 300) return 0;
    const std::u16string text =
        FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        switch (data[0] % 3) {
            case 0: {
                const GiNaC::ex value = algebra::ParseNotation(text);
                const std::u16string plain = algebra::PlainText(value);
                algebra::RichText(value);
                algebra::EngineText(value);
                const GiNaC::ex back = algebra::ParseNotation(plain);
                // Different shapes may be the same value; a constant difference must be zero.
                const GiNaC::ex difference = GiNaC::normal(GiNaC::expand(back - value));
                if (!difference.is_zero() && !algebra::HasVariables(difference)) {
                    const GiNaC::ex approximate = GiNaC::evalf(difference);
                    const GiNaC::ex size = GiNaC::evalf(GiNaC::abs(value) + 1);
                    if (GiNaC::is_a<GiNaC::numeric>(approximate) &&
                        GiNaC::is_a<GiNaC::numeric>(size) &&
                        GiNaC::abs(GiNaC::ex_to<GiNaC::numeric>(approximate)) >
                            GiNaC::ex_to<GiNaC::numeric>(size) * GiNaC::numeric(1, 1000000)) {
                        std::abort();
                    }
                }
                break;
            }
            case 1:
                algebra::MatrixLines(algebra::ParseMatrix(text));
                break;
            default:
                algebra::PolarText(algebra::ParseComplex(text), algebra::AngleIn::Degrees);
                break;
        }
    } catch (const algebra::AlgebraFailure& failure) {
        if (failure.message().empty()) std::abort();
    }
    return 0;
}

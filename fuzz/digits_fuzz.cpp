// libFuzzer target: the digit-string routines on any two operands, as the big-number window's
// boxes and `quorvane-cli big` hand them over. The input is "A\nB" in UTF-8 (no newline: B is
// empty). Powers and factorials run only while their result stays small, so a slow input means a
// fault rather than a long number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bignum/digitstrings.h"
#include "bignum/powers.h"
#include "engine/messagesink.h"
#include "engine/utf.h"

namespace {

constexpr std::size_t kMaxPowerDigits = 20000;
constexpr int kMaxFactorial = 2000;

bool GoOn(int, int) {
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane::bignum;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::u16string a = quorvane::FromUtf8(input.substr(0, newline));
    const std::u16string b = newline == std::string_view::npos
                                 ? std::u16string()
                                 : quorvane::FromUtf8(input.substr(newline + 1));

    quorvane::NullMessageSink sink;
    AddDigitStrings(a, b, sink);
    SubtractDigitStrings(a, b, sink);
    MultiplyDigitStrings(a, b, sink);
    DivideDigitStrings(a, b, sink);

    if (const auto exponent = ParseCount(b);
        !exponent || *exponent <= 0 ||
        static_cast<std::size_t>(*exponent) * (a.size() + 1) <= kMaxPowerDigits) {
        PowerOfDigitStrings(a, b, sink, GoOn);
    }
    // Above kLongFactorial the run asks first, and the answer here is no.
    if (const auto n = ParseCount(a); !n || *n <= kMaxFactorial || *n > kLongFactorial)
        FactorialOfDigitStrings(
            a, sink, [] { return false; }, GoOn);
    return 0;
}

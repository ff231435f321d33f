#include "analysis/exactnumber.h"

#include <cmath>
#include <cstdlib>

#include "engine/decimaldigits.h"
#include "engine/numbertext.h"

namespace quorvane::analysis {

std::optional<mpq_class> ExactDecimal(std::u16string_view text) {
    // Only what the engine takes as a number: a finite double.
    if (!TryParseNumber(text)) return std::nullopt;
    const std::optional<DecimalDigits> decimal = ReadDecimalDigits(text);
    // Far beyond any double: not a number the engine could use either.
    if (!decimal || decimal->written > 400 || decimal->written < -400) return std::nullopt;
    if (decimal->digits.empty()) return mpq_class(0);
    const mpz_class digits(decimal->digits, 10);
    mpz_class ten = 1;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(decimal->exponent)));
    mpq_class value = decimal->exponent >= 0 ? mpq_class(digits * ten) : mpq_class(digits, ten);
    value.canonicalize();
    if (decimal->negative) value = -value;
    return value;
}

std::optional<mpq_class> ExactEntry(std::u16string_view text) {
    if (auto value = ExactDecimal(text)) return value;
    const std::size_t slash = text.find(u'/');
    if (slash == std::u16string_view::npos) return std::nullopt;
    const auto top = ExactDecimal(text.substr(0, slash));
    const auto bottom = ExactDecimal(text.substr(slash + 1));
    if (!top || !bottom || *bottom == 0) return std::nullopt;
    return mpq_class(*top / *bottom);
}

}  // namespace quorvane::analysis

#include "bignum/natural.h"

#include <algorithm>
#include <vector>

namespace quorvane::bignum::detail {

Natural FromDigits(std::u16string_view digits) {
    Natural value;
    const std::size_t first = std::min(digits.find_first_not_of(u'0'), digits.size());
    if (first == digits.size()) return value;
    std::string narrow(digits.size() - first, '0');
    std::transform(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end(),
                   narrow.begin(), [](char16_t c) { return static_cast<char>(c); });
    mpz_set_str(value.get(), narrow.c_str(), 10);
    return value;
}

std::u16string ToText(const Natural& value, std::size_t width) {
    // mpz_sizeinbase may count one digit too many; the buffer has room for that and the NUL.
    std::vector<char> narrow(mpz_sizeinbase(value.get(), 10) + 2);
    mpz_get_str(narrow.data(), 10, value.get());
    const std::size_t digits = std::char_traits<char>::length(narrow.data());
    std::u16string text(std::max(width, digits), u'0');
    std::copy(narrow.begin(), narrow.begin() + static_cast<std::ptrdiff_t>(digits),
              text.end() - static_cast<std::ptrdiff_t>(digits));
    return text;
}

}  // namespace quorvane::bignum::detail

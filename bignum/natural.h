#pragma once

// Exact natural numbers on GMP, the inner form of the digit-string routines and of the power and
// factorial runs; the arithmetic itself is GMP's.

#include <gmp.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::bignum::detail {

class Natural {
  public:
    Natural() { mpz_init(value_); }
    explicit Natural(unsigned long value) { mpz_init_set_ui(value_, value); }
    Natural(const Natural& other) { mpz_init_set(value_, other.value_); }
    Natural(Natural&& other) noexcept : Natural() { mpz_swap(value_, other.value_); }
    Natural& operator=(Natural other) noexcept {
        mpz_swap(value_, other.value_);
        return *this;
    }
    ~Natural() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

  private:
    mpz_t value_;
};

// The value of a text of decimal digits only (leading zeros allowed, "" is zero).
Natural FromDigits(std::u16string_view digits);
// The shortest text ("0" for zero), left-padded with zeros to at least `width` characters.
std::u16string ToText(const Natural& value, std::size_t width = 0);

}  // namespace quorvane::bignum::detail

#pragma once

// GMP's integers behind the interface of PortableInteger, for the builds that have GMP.

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::statistics {

class GmpInteger {
  public:
    GmpInteger() = default;
    static GmpInteger FromInt64(std::int64_t value) {
        GmpInteger result;
        // mpz_set_si takes a long, which is 32 bits on some platforms.
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
        mpz_import(result.value_.get_mpz_t(), 1, 1, sizeof magnitude, 0, 0, &magnitude);
        if (negative) mpz_neg(result.value_.get_mpz_t(), result.value_.get_mpz_t());
        return result;
    }
    static GmpInteger FromDigits(std::string_view digits) {
        GmpInteger result;
        if (!digits.empty())
            mpz_set_str(result.value_.get_mpz_t(), std::string(digits).c_str(), 10);
        return result;
    }

    GmpInteger& operator+=(const GmpInteger& other) {
        value_ += other.value_;
        return *this;
    }
    GmpInteger& operator-=(const GmpInteger& other) {
        value_ -= other.value_;
        return *this;
    }
    void AddProduct(const GmpInteger& a, const GmpInteger& b) {
        mpz_addmul(value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    }
    void SubtractProduct(const GmpInteger& a, const GmpInteger& b) {
        mpz_submul(value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    }
    void MultiplyByPowerOfTen(unsigned exponent) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
        value_ *= power;
    }
    GmpInteger operator-() const {
        GmpInteger result;
        result.value_ = -value_;
        return result;
    }

    int Sign() const { return sgn(value_); }
    std::size_t BitLength() const {
        return Sign() == 0 ? 0 : mpz_sizeinbase(value_.get_mpz_t(), 2);
    }
    GmpInteger Abs() const {
        GmpInteger result;
        result.value_ = abs(value_);
        return result;
    }

    friend GmpInteger operator*(const GmpInteger& a, const GmpInteger& b) {
        GmpInteger product;
        product.value_ = a.value_ * b.value_;
        return product;
    }
    friend GmpInteger operator+(GmpInteger a, const GmpInteger& b) { return a += b; }
    friend GmpInteger operator-(GmpInteger a, const GmpInteger& b) { return a -= b; }
    friend int Compare(const GmpInteger& a, const GmpInteger& b) {
        const int order = cmp(a.value_, b.value_);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }

  private:
    mpz_class value_;
};

}  // namespace quorvane::statistics

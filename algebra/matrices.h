#pragma once

// The 矩阵 tab's operations, exact on matrices of up to 10×10 numbers (decimals, fractions,
// roots); symbolic entries only in small matrices, whose determinants stay small.

#include <string>
#include <string_view>
#include <vector>

#include <ginac/ginac.h>

namespace quorvane::algebra {

inline constexpr unsigned kLargestMatrix = 10;
// Entries with variables make a determinant of n! terms: refused above this size.
inline constexpr unsigned kLargestSymbolicMatrix = 4;
inline constexpr long kHighestMatrixPower = 256;

// Rows separated by ";" or line breaks, entries by blanks or ",": "1 2; 3 4", "1/2, 0.5".
// Throws AlgebraFailure naming the row and column of a bad entry.
GiNaC::matrix ParseMatrix(std::u16string_view text);

GiNaC::matrix Sum(const GiNaC::matrix& a, const GiNaC::matrix& b);
GiNaC::matrix Difference(const GiNaC::matrix& a, const GiNaC::matrix& b);
GiNaC::matrix Product(const GiNaC::matrix& a, const GiNaC::matrix& b);
GiNaC::matrix Scaled(const GiNaC::ex& k, const GiNaC::matrix& a);
GiNaC::matrix Transposed(const GiNaC::matrix& a);
GiNaC::ex Determinant(const GiNaC::matrix& a);
// "矩阵不可逆" for a singular matrix.
GiNaC::matrix Inverse(const GiNaC::matrix& a);
unsigned Rank(const GiNaC::matrix& a);
// A^n, a negative n through the inverse.
GiNaC::matrix MatrixPower(const GiNaC::matrix& a, long n);
// X with AX = B, for a square, invertible A.
GiNaC::matrix Solve(const GiNaC::matrix& a, const GiNaC::matrix& b);

// One line per row, the entries in the notation separated by blanks: ParseMatrix reads it back.
std::vector<std::u16string> MatrixLines(const GiNaC::matrix& m);

}  // namespace quorvane::algebra

#pragma once

// The degree-10 polynomial the solver benchmarks share with their peer (bench/solve-vs-peers
// passes the same coefficients to numpy.roots): two real roots and four complex pairs.
namespace quorvane::bench {

inline constexpr double kDegree10[] = {2, -3, 5, -1, 7, -4, 2, 6, -8, 1, 3};

}  // namespace quorvane::bench

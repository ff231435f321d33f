#pragma once

#include <functional>
#include <optional>

namespace quorvane::analysis {

// A function of one real variable; no value where it cannot be computed (outside its domain,
// a failed evaluation, an overflow).
using RealFunction = std::function<std::optional<double>(double x)>;

// Progress in hundredths (0..100) during a long run; false stops it, keeping what was found.
using Progress = std::function<bool(int hundredths)>;

}  // namespace quorvane::analysis

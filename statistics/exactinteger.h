#pragma once

// The integer type of the exact statistics: GMP's where the build has GMP, else the portable one.

#if QUORVANE_STATISTICS_GMP
#include "statistics/gmpinteger.h"
#else
#include "statistics/portableinteger.h"
#endif

namespace quorvane::statistics {

#if QUORVANE_STATISTICS_GMP
using ExactInteger = GmpInteger;
#else
using ExactInteger = PortableInteger;
#endif

}  // namespace quorvane::statistics

#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quorvane::bench {

// What drawing one graph costs: one expression per sample, the numbers changed each time.
// Writes it as the engine reads it ("sin(0.0137)*0.0137^2+ln(1.5131)").
inline std::vector<std::string> PlottingExpressions(int count = 2000) {
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = 0.0137 + 0.0021 * i;
        const double y = 1.5131 + 0.0007 * i;
        char line[96];
        std::snprintf(line, sizeof line, "sin(%.4f)*%.4f^2+ln(%.4f)", x, x, y);
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace quorvane::bench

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

// What a script hands the command line: sums, products, powers, brackets and functions of varied
// numbers, negative ones in brackets, in a fixed mix.
inline std::vector<std::string> MixedExpressions(int count = 100000) {
    static const char* const kShapes[] = {
        "%.3f+%.2f*%.1f",       "(%.3f-%.2f)^2/%.1f",         "sin(%.3f)+cos(%.2f)*%.1f",
        "ln(%.3f)*(%.2f+%.1f)", "%.3f/(%.2f+(-%.1f))^3",      "%.3f*%.2f-%.1f/7",
        "2^%.3f-%.2f+%.1f",     "cos(%.3f)^2+sin(%.2f)^%.1f",
    };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = 1.5 + 0.0173 * (i % 997);
        const double b = 0.25 + 0.0311 * (i % 389);
        const double c = 0.5 + 0.07 * (i % 53);
        char line[128];
        std::snprintf(line, sizeof line, kShapes[i % 8], a, b, c);
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace quorvane::bench

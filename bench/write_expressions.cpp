// Writes the expressions for the whole-process comparisons, in the engine's syntax: the 2000
// plotting expressions, or with "mixed" 100,000 lines of mixed arithmetic.
#include <iostream>
#include <string_view>

#include "bench/plotting_expressions.h"

int main(int argc, char** argv) {
    const bool mixed = argc > 1 && std::string_view(argv[1]) == "mixed";
    const auto lines =
        mixed ? quorvane::bench::MixedExpressions() : quorvane::bench::PlottingExpressions();
    for (const std::string& line : lines)
        std::cout << line << '\n';
}

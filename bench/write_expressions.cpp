// Writes the plotting expressions for the whole-process comparison, in the engine's syntax.
#include <iostream>

#include "bench/plotting_expressions.h"

int main() {
    for (const std::string& line : quorvane::bench::PlottingExpressions())
        std::cout << line << '\n';
}

#pragma once

// `quorvane-cli algebra …` and `quorvane-cli matrix …`: the 代数 window's operations from a
// terminal, which the window also runs as its worker. Linked into the algebra module, which
// quorvane-cli loads only for these commands (GiNaC and CLN stay out of the others' start-up).

#include <iosfwd>
#include <string>
#include <vector>

namespace quorvane::cli {

// `args` start with the command's name, "algebra" or "matrix". 0 when every result was written,
// 1 after a failure (its message on `err`), 2 on a usage error.
int RunAlgebraCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace quorvane::cli

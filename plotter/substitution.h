#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::plotter {

// The expression cut at every "A", so that each sample only joins the pieces around its number.
class Substitution {
  public:
    // Throws NumberFailure{Overflow} when the expression alone is over the length limit.
    explicit Substitution(std::u16string_view expression);

    // Every "A" replaced by "(" + the number text of x + ")". Throws NumberFailure{Overflow} when
    // that text would exceed the limit; each replacement lengthens the text, so the limit holds
    // after every one exactly when it holds for the whole.
    std::u16string With(double x) const;

  private:
    std::vector<std::u16string> pieces_;
    std::size_t fixedLength_ = 0;
};

}  // namespace quorvane::plotter

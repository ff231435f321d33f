#pragma once

// The exact forms `eval --exact` prints, from the algebra module, loaded once when asked for.

#include <optional>
#include <string>
#include <string_view>

#include "engine/evaluator.h"

namespace quorvane::cli {

class ExactFormModule {
  public:
    // Loads the module; Available() says whether it could.
    ExactFormModule();
    bool Available() const { return entry_ != nullptr; }
    // The exact form (UTF-8) of the expression `text` whose engine result is `value`, written
    // `decimal`; nullopt when it has none.
    std::optional<std::string> Of(std::u16string_view text, AngleUnit unit, double value,
                                  std::u16string_view decimal) const;

  private:
    void (*entry_)() = nullptr;
};

}  // namespace quorvane::cli

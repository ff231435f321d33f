#pragma once

#include <QString>
#include <optional>

#include "calculator/modes.h"

namespace quorvane::calculator {

// Where the calculator window writes down each evaluation it shows, and where Up and Down in
// the entry find the earlier expressions. The window works the same without one.
class CalculationLog {
  public:
    virtual ~CalculationLog() = default;
    // An expression-mode "=" (the expression as typed) or a normal-mode operation ("a op b"),
    // with the result as shown, both in the base shown, and the exact form shown beside an
    // expression's result ("2√2"), empty when there is none.
    virtual void Append(const QString& expression, const QString& result, Mode mode, Base base,
                        const QString& exact = QString()) = 0;
    // The expression-mode expression `back` steps before the newest (0 is the newest); none
    // beyond the oldest.
    virtual std::optional<QString> EarlierExpression(int back) = 0;
};

}  // namespace quorvane::calculator

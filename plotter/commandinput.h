#pragma once

// The questions several of the plotter frame's commands ask: an amount typed as an expression,
// a colour chosen.

#include <QString>
#include <optional>

#include "engine/evaluator.h"
#include "plotter/plotstate.h"

namespace quorvane::platform {
class Dialogs;
}

namespace quorvane::plotter {

// The input box under `title`, its answer evaluated; nothing when it is empty (`ended`, as after
// a cancel) or no number.
std::optional<double> AskAmount(platform::Dialogs& dialogs, Evaluator& evaluator,
                                const QString& prompt, const QString& title, bool& ended);

// The colour dialog starting at `setting`, which takes the colour chosen; false after a cancel.
bool ChooseColour(platform::Dialogs& dialogs, Colour& setting);

}  // namespace quorvane::plotter

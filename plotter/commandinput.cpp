#include "plotter/commandinput.h"

#include "engine/numbertext.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/drawingcanvas.h"

namespace quorvane::plotter {

std::optional<double> AskAmount(platform::Dialogs& dialogs, Evaluator& evaluator,
                                const QString& prompt, const QString& title, bool& ended) {
    const QString answer = dialogs.InputBox(prompt, title);
    ended = answer.isEmpty();
    if (ended) return std::nullopt;
    std::u16string value = evaluator.EvaluateExpression(platform::ToU16(answer));
    if (IsNumberText(value) != kYes) return std::nullopt;
    return TryParseNumber(value);
}

bool ChooseColour(platform::Dialogs& dialogs, Colour& setting) {
    const std::optional<QColor> chosen = dialogs.ChooseColor(ToQColor(setting));
    if (chosen) setting = FromQColor(*chosen);
    return chosen.has_value();
}

}  // namespace quorvane::plotter

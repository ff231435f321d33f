#include "plotter/userwindow.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/numbertext.h"

namespace quorvane::plotter {

Point ToPixel(const UserWindow& window, Extent pixels, Point user) {
    return {(user.x - window.ScaleLeft) * pixels.Width / window.ScaleWidth,
            (-user.y - window.ScaleTop) * pixels.Height / window.ScaleHeight};
}

Point FromPixel(const UserWindow& window, Extent pixels, Point pixel) {
    return {window.ScaleLeft + pixel.x * window.ScaleWidth / pixels.Width,
            -(window.ScaleTop + pixel.y * window.ScaleHeight / pixels.Height)};
}

std::optional<UserWindow> StandardWindow(Extent outerTwips) {
    if (outerTwips.IsEmpty()) return std::nullopt;
    UserWindow window;
    window.ScaleHeight = 10.0;
    window.ScaleWidth = outerTwips.Width * 10.0 / outerTwips.Height;
    window.ScaleTop = -window.ScaleHeight / 2.0;
    window.ScaleLeft = -window.ScaleWidth / 2.0;
    return window;
}

UserWindow ShiftedUp(UserWindow window, double amount) {
    window.ScaleTop += amount;
    return window;
}

UserWindow ShiftedLeft(UserWindow window, double amount) {
    window.ScaleLeft += amount;
    return window;
}

UserWindow WithOriginAt(UserWindow window, float X, float Y) {
    window.ScaleTop -= Y;
    window.ScaleLeft -= X;
    return window;
}

namespace {

// GCC 12's vectoriser drops a double -> float -> double round trip done on two values side by
// side; going through memory keeps the rounding.
float Single(double value) {
    volatile float single = static_cast<float>(value);
    return single;
}

// The origin's place as a fraction of the window, in single precision, taken before any change.
struct RelativeOrigin {
    float top;
    float left;
    explicit RelativeOrigin(const UserWindow& window)
        : top(Single(window.ScaleTop / window.ScaleHeight)),
          left(Single(window.ScaleLeft / window.ScaleWidth)) {}
    UserWindow Keep(UserWindow window) const {
        window.ScaleTop = window.ScaleHeight * top;
        window.ScaleLeft = window.ScaleWidth * left;
        return window;
    }
};

}  // namespace

std::optional<UserWindow> WithXUnitAt(UserWindow window, float X, bool equalUnits, Extent outer) {
    if (X == 0.0f) return std::nullopt;
    const RelativeOrigin origin(window);
    window.ScaleWidth = window.ScaleWidth / std::fabs(X);
    if (equalUnits) window.ScaleHeight = outer.Height * window.ScaleWidth / outer.Width;
    return origin.Keep(window);
}

std::optional<UserWindow> WithYUnitAt(UserWindow window, float Y, bool equalUnits, Extent outer) {
    if (Y == 0.0f) return std::nullopt;
    const RelativeOrigin origin(window);
    window.ScaleHeight = window.ScaleHeight / std::fabs(Y);
    if (equalUnits) window.ScaleWidth = outer.Width * window.ScaleHeight / outer.Height;
    return origin.Keep(window);
}

namespace {

// A window value: the evaluated answer as a number the surface can hold (single precision).
double WindowValue(std::u16string_view answer, Evaluator& evaluator) {
    const double value = ParseNumber(evaluator.EvaluateExpression(answer));
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw NumberFailure{Failure::Overflow};
    return value;
}

}  // namespace

bool AskCustomWindow(UserWindow& window, const InputBox& ask, Evaluator& evaluator,
                     MessageSink& messages) {
    double UserWindow::*const items[] = {&UserWindow::ScaleWidth, &UserWindow::ScaleHeight,
                                         &UserWindow::ScaleLeft, &UserWindow::ScaleTop};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const std::u16string answer = ask(kCustomWindowPrompts[i]);
        if (answer.empty()) continue;
        try {
            double value = WindowValue(answer, evaluator);
            // A surface cannot be 0 units wide or high: every mapping would divide by it. A
            // negative one would turn the picture over, out of sight; the prompt forbids it.
            if (i < 2 && value == 0.0) throw NumberFailure{Failure::InvalidArgument};
            if (i < 2 && value < 0.0) {
                messages.ShowMessage(kNegativeExtentMessages[i]);
                return false;
            }
            if (i == 3) value = -value;  // the prompt asks for the user y of the top edge
            window.*items[i] = value;
        } catch (const NumberFailure& failure) {
            messages.ShowMessage(Describe(failure.failure));
            return false;
        }
    }
    return true;
}

std::optional<double> AskShift(std::u16string_view prompt, const InputBox& ask,
                               Evaluator& evaluator) {
    const std::u16string answer = ask(prompt);
    if (answer.empty()) return std::nullopt;
    return TryParseNumber(evaluator.EvaluateExpression(answer));
}

}  // namespace quorvane::plotter

#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace quorvane::testing {

// Walks the accessible tree of a window as assistive technology sees it and lists what a screen
// reader user could not use: a button without a name or (when enabled) without a press action,
// an editable or result box without a name. Empty when every control can be named and used.
std::vector<std::string> AccessibilityProblems(QWidget* window);

// Presses the accessible button of that name inside the window through its press action, as a
// screen reader does; false when there is none.
bool PressAccessibleButton(QWidget* window, const QString& name);

}  // namespace quorvane::testing

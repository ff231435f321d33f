#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace quorvane::testing {

// Walks the accessible tree of a window as assistive technology sees it and lists what a screen
// reader user could not use: a top-level window that is no frame or dialog named by its title, a
// title bar (which reads as a text box), a button without a name or (when enabled) without a
// press action, an editable or result box without a name, and a control whose shown text a
// screen reader cannot read (a box, or a label under a name of its own, whose text interface
// does not give what it shows), two controls side by side that read alike (one role, one name),
// and anything inside a hidden control (a tab's page not shown) that reports itself shown or
// focused. Empty when every control can be named, used and read; call it
// again after an action to check the values it showed.
std::vector<std::string> AccessibilityProblems(QWidget* window);

// Presses the accessible button of that name inside the window through its press action, as a
// screen reader does; false when there is none.
bool PressAccessibleButton(QWidget* window, const QString& name);

// How many of a list's entries a screen reader is told are shown (a closed drop-down's list
// should report none).
int ShownAccessibleChildren(QWidget* list);

}  // namespace quorvane::testing

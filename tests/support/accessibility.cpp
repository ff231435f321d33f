#include "tests/support/accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <algorithm>
#include <functional>
#include <optional>

namespace quorvane::testing {

namespace {

bool IsBox(QAccessible::Role role) {
    return role == QAccessible::EditableText || role == QAccessible::StaticText ||
           role == QAccessible::List || role == QAccessible::ComboBox;
}

bool IsButton(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton;
}

bool CanPress(QAccessibleInterface* node) {
    QAccessibleActionInterface* actions = node->actionInterface();
    if (actions == nullptr) return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction());
}

// Latin letters and digits with at least one letter, as the code names things.
bool IsIdentifier(const QString& text) {
    bool letter = false;
    for (const QChar c : text) {
        if (c.unicode() >= 128 || !(c.isLetterOrNumber() || c == u'_')) return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

std::string Describe(QAccessibleInterface* node) {
    QObject* object = node->object();
    QString name = object != nullptr ? object->objectName() : QString();
    if (name.isEmpty() && object != nullptr)
        name = QString::fromLatin1(object->metaObject()->className());
    const QString spoken = node->text(QAccessible::Name);
    return name.toStdString() + " \"" + spoken.toStdString() + "\" [role " +
           std::to_string(static_cast<int>(node->role())) + "]";
}

void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
    if (node == nullptr || node->state().invisible) return;
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), visit);
}

// Below a hidden control (the pages of a tab not shown) nothing may report itself shown or
// focused: a screen reader would read it out as on screen.
void CheckHiddenStayHidden(QAccessibleInterface* node, bool hidden, int depth,
                           std::vector<std::string>& problems) {
    // A shown combo box's closed list is its own affair: screen readers read it as the box's
    // value. Inside a hidden control its list and items must be hidden as well.
    if (node == nullptr || depth > 64 || (!hidden && node->role() == QAccessible::ComboBox)) return;
    const QAccessible::State state = node->state();
    if (hidden && !state.invisible) {
        problems.push_back(Describe(node) + ": reported as shown inside a hidden control");
        return;
    }
    if (hidden && state.focused) problems.push_back(Describe(node) + ": focused while hidden");
    for (int i = 0; i < node->childCount(); ++i)
        CheckHiddenStayHidden(node->child(i), hidden || state.invisible, depth + 1, problems);
}

// Two controls side by side with one name and role cannot be told apart by ear ("=" and "=").
void CheckSiblingsApart(QAccessibleInterface* node, std::vector<std::string>& problems) {
    std::vector<std::pair<QAccessible::Role, QString>> seen;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible) continue;
        const QAccessible::Role role = child->role();
        if (!IsButton(role) && !(IsBox(role) && role != QAccessible::StaticText)) continue;
        const QString name = child->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) continue;
        const std::pair<QAccessible::Role, QString> key{role, name};
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            problems.push_back(Describe(child) + ": named as a control beside it");
        } else {
            seen.push_back(key);
        }
    }
}

// What a box or label shows, read from the widget itself; empty for other controls.
std::optional<QString> ShownText(QObject* object) {
    if (object == nullptr) return std::nullopt;
    for (const char* property : {"plainText", "text"}) {
        if (object->metaObject()->indexOfProperty(property) >= 0 &&
            (object->inherits("QLabel") || object->inherits("QLineEdit") ||
             object->inherits("QTextEdit") || object->inherits("QAbstractScrollArea")))
            return object->property(property).toString();
    }
    return std::nullopt;
}

// A box must give its text through the text interface; a label only when its name is not the
// text already, and its text is more than a sign read by its name ("->" named "转换为").
void CheckShownText(QAccessibleInterface* node, std::vector<std::string>& problems) {
    const QAccessible::Role role = node->role();
    if (role != QAccessible::EditableText && role != QAccessible::StaticText) return;
    const std::optional<QString> shown = ShownText(node->object());
    if (!shown) return;
    if (role == QAccessible::StaticText) {
        const QString name = static_cast<QWidget*>(node->object())->accessibleName();
        const bool sign = std::none_of(shown->begin(), shown->end(),
                                       [](QChar c) { return c.isLetterOrNumber(); });
        if (sign || name.isEmpty() || name == *shown) return;
    }
    QAccessibleTextInterface* text = node->textInterface();
    if (text == nullptr) {
        problems.push_back(Describe(node) + ": shows \"" + shown->toStdString() +
                           "\" that a screen reader cannot read");
        return;
    }
    QString read = text->text(0, text->characterCount());
    // Signs the fonts cannot draw are shown by a stand-in and read as themselves.
    const std::pair<QString, QString> drawnAs[] = {{QStringLiteral("x̂"), QStringLiteral("x^")}};
    for (const auto& [sign, standIn] : drawnAs)
        if (shown->contains(standIn)) read.replace(sign, standIn);
    // A label elided to fit ("Y= ln(A^2…") reads the whole text it stands for.
    const QString ellipsis(QChar(0x2026));
    const bool elided =
        shown->endsWith(ellipsis) && read != *shown && read.startsWith(shown->chopped(1).trimmed());
    if (read != *shown && !elided)
        problems.push_back(Describe(node) + ": shows \"" + shown->toStdString() +
                           "\" but reads \"" + read.toStdString() + "\"");
}

}  // namespace

namespace {

bool IsFrameOrDialog(QAccessible::Role role) {
    return role == QAccessible::Window || role == QAccessible::Dialog;
}

}  // namespace

std::vector<std::string> AccessibilityProblems(QWidget* window) {
    std::vector<std::string> problems;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        window->isWindow() &&
        (!IsFrameOrDialog(root->role()) || root->text(QAccessible::Name).trimmed().isEmpty()))
        problems.push_back(Describe(root) +
                           ": a window that is no frame or dialog named by its title");
    CheckHiddenStayHidden(QAccessible::queryAccessibleInterface(window), false, 0, problems);
    Walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* node) {
        CheckSiblingsApart(node, problems);
        const QAccessible::Role role = node->role();
        if (role == QAccessible::TitleBar)
            problems.push_back(Describe(node) + ": a title bar, which reads as a text box");
        CheckShownText(node, problems);
        const bool named = !node->text(QAccessible::Name).trimmed().isEmpty();
        if (role == QAccessible::Client && node->object() != nullptr &&
            node->object()->inherits("quorvane::controls::SkinnedPushButton")) {
            problems.push_back(Describe(node) + ": a push button without the button role");
        }
        if (IsButton(role) && !named) problems.push_back(Describe(node) + ": button without name");
        // A disabled button offers no action until it is enabled again.
        if (IsButton(role) && !node->state().disabled && !CanPress(node))
            problems.push_back(Describe(node) + ": button without a press action");
        if (IsBox(role) && role != QAccessible::StaticText && !named)
            problems.push_back(Describe(node) + ": box without name");
        // An identifier read out in place of a name ("barStandard").
        if (named && node->object() != nullptr &&
            node->text(QAccessible::Name) == node->object()->objectName() &&
            IsIdentifier(node->object()->objectName()))
            problems.push_back(Describe(node) + ": named by its identifier");
    });
    return problems;
}

bool PressAccessibleButton(QWidget* window, const QString& name) {
    QAccessibleInterface* found = nullptr;
    Walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* node) {
        if (found == nullptr && IsButton(node->role()) && node->text(QAccessible::Name) == name)
            found = node;
    });
    if (found == nullptr || found->actionInterface() == nullptr) return false;
    found->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

int ShownAccessibleChildren(QWidget* list) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    int shown = 0;
    for (int i = 0; view != nullptr && i < view->childCount(); ++i)
        shown += view->child(i) != nullptr && !view->child(i)->state().invisible ? 1 : 0;
    return shown;
}

}  // namespace quorvane::testing

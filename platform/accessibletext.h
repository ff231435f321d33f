#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QString>
#include <functional>

class QLabel;

namespace quorvane::platform {

// What assistive technology sees of a control that shows a text it did not type (a result, a
// readout, a converted value): its role, its short name ("值", "和"; the text itself when it has
// none), and the text shown, through the text interface and as its value, so a screen reader
// can read it out and announce it when it changes.
class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    ShownTextAccessible(QWidget* control, QAccessible::Role role, std::function<QString()> shown);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    std::function<QString()> shown_;
};

// Makes a label that shows a value readable under that short name. Call it before the label is
// shown; its text then changes through SetShownText.
void ShowsValue(QLabel* label, const QString& name);
// Shows the text in a label and tells assistive technology, which announces the new value.
void SetShownText(QLabel* label, const QString& text);
// The same for a label that shows only part of `whole` (elided to fit): assistive technology
// reads the whole text.
void SetShownText(QLabel* label, const QString& shown, const QString& whole);
// Tells assistive technology that the text a control shows changed from `before` to `after`.
void AnnounceTextChange(QObject* control, const QString& before, const QString& after);

// Forgets an accessible interface made for the object before it became what it is now, so the
// next query makes the right one; `current` tells whether the existing one already is.
void RenewAccessible(QObject* object, const std::function<bool(QAccessibleInterface*)>& current);

}  // namespace quorvane::platform

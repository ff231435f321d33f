#include "about/linklabel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include "controls/pressableaccessible.h"

namespace quorvane::about {

namespace {

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* link = qobject_cast<LinkLabel*>(object)) {
        return new controls::PressableAccessible(
            link, QAccessible::Link, [link] { return link->text(); }, [link] { link->Activate(); });
    }
    return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)installed;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Activated();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit Activated();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    emit Hovered(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    emit Hovered(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
    emit Hovered(true);
    QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
    emit Hovered(false);
    QLabel::focusOutEvent(event);
}

}  // namespace quorvane::about

#include "controls/skinnedbutton.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>

#include "controls/controlsupport.h"
#include "controls/pressableaccessible.h"

namespace quorvane::controls {

namespace {

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* button = qobject_cast<SkinnedButton*>(object)) {
        return new PressableAccessible(
            button, QAccessible::Button, [button] { return button->AccessibleCaption(); },
            [button] { button->Press(); });
    }
    return nullptr;
}

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)installed;
}

}  // namespace

SkinnedButton::SkinnedButton(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setMouseTracking(true);
}

void SkinnedButton::Press() {
    if (isEnabled()) emit Click();
}

bool SkinnedButton::TakePointerLeaving() {
    if (!pointerInside_) return false;
    pointerInside_ = false;
    return true;
}

bool SkinnedButton::ReleasedInside(const QMouseEvent* event) const {
    return event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
}

void SkinnedButton::enterEvent(QEnterEvent* event) {
    pointerInside_ = true;
    ShowPointerLook(QGuiApplication::mouseButtons() & Qt::LeftButton);
    QWidget::enterEvent(event);
}

void SkinnedButton::leaveEvent(QEvent* event) {
    PointerLeft();
    QWidget::leaveEvent(event);
}

void SkinnedButton::mouseMoveEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        PointerLeft();  // dragged out with the button held: the grab keeps the events here
        return;
    }
    pointerInside_ = true;
    RaiseMouse(this, &SkinnedButton::MouseMove, event);
    ShowPointerLook(event->buttons() & Qt::LeftButton);
}

}  // namespace quorvane::controls

#include "controls/skinnedbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMouseEvent>

#include "controls/controlsupport.h"

namespace quorvane::controls {

namespace {

class SkinnedButtonAccessible final : public QAccessibleWidget {
  public:
    explicit SkinnedButtonAccessible(SkinnedButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {
        addControllingSignal(QStringLiteral("Click()"));
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = button()->AccessibleCaption();
        return text;
    }

    // The caption label inside is the button's name, not a control of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            button()->Press();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

  private:
    SkinnedButton* button() const { return static_cast<SkinnedButton*>(widget()); }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* button = qobject_cast<SkinnedButton*>(object))
        return new SkinnedButtonAccessible(button);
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

#pragma once

#include <QAccessibleWidget>
#include <functional>

namespace quorvane::controls {

// What a pressable control of our own shows assistive technology: its role, a name (the
// accessible name when one was set, else the control's own text) and a press action. The
// control's inner labels are part of its name, not controls of their own.
class PressableAccessible final : public QAccessibleWidget {
  public:
    PressableAccessible(QWidget* control, QAccessible::Role role, std::function<QString()> name,
                        std::function<void()> press)
        : QAccessibleWidget(control, role), name_(std::move(name)), press_(std::move(press)) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = name_();
        return text;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            press_();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    std::function<QString()> name_;
    std::function<void()> press_;
};

}  // namespace quorvane::controls

#include "calculator/hintstrip.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvane::calculator {

HintStrip::HintStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hintstrip"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("hinttext"));
    label_->setAccessibleDescription(QStringLiteral("提示"));
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label_, 1);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("hintbutton"));
    button_->hide();
    connect(button_, &QPushButton::clicked, this, [this] {
        // The action may set new content, which replaces this one.
        const std::function<void()> action = action_;
        if (action) action();
    });
    layout->addWidget(button_);
    // One line whether or not there is a button, so the keypad does not move.
    setFixedHeight(button_->sizeHint().height());
}

void HintStrip::SetContent(const QString& text, const QString& caption,
                           std::function<void()> action) {
    const bool changed = text != label_->text();
    label_->setText(text);
    action_ = std::move(action);
    button_->setText(caption);
    button_->setAccessibleName(caption);
    button_->setVisible(static_cast<bool>(action_) && !caption.isEmpty());
    if (changed) {
        QAccessibleEvent event(label_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString HintStrip::text() const {
    return label_->text();
}

}  // namespace quorvane::calculator

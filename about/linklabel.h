#pragma once

#include <QLabel>

namespace quorvane::about {

// A label that acts as a link: a left click, Return, Enter or Space activates it, and it tells
// when the pointer or the keyboard focus comes onto it and leaves. Assistive technology sees a
// link with a press action.
class LinkLabel : public QLabel {
    Q_OBJECT

  public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    void Activate() { emit Activated(); }

  signals:
    void Activated();
    void Hovered(bool over);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace quorvane::about

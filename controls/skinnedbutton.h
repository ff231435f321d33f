#pragma once

#include <QWidget>

namespace quorvane::controls {

// What the skinned push button and caption button share: the pointer watch that gives the hover
// and pressed looks and exactly one MouseOut when the pointer leaves (also when it is dragged out
// with the button held), the mouse events reported to the host, and the face a screen reader
// sees: a button with a name and a press action.
class SkinnedButton : public QWidget {
    Q_OBJECT

  public:
    // The name a screen reader announces when no accessible name was set.
    virtual QString AccessibleCaption() const = 0;
    // A press by assistive technology: a click, when the button is enabled.
    void Press();

  signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void MouseOut();

  protected:
    explicit SkinnedButton(QWidget* parent);

    // The look while the pointer is over the button, pressed or not.
    virtual void ShowPointerLook(bool pressed) = 0;
    // The pointer has left: the resting look and MouseOut, in the button's own order.
    virtual void PointerLeft() = 0;

    // True once for each time the pointer came in: the caller then reacts to its leaving.
    bool TakePointerLeaving();
    // A disabled button forgets the pointer, so enabling it again raises no MouseOut.
    void ForgetPointer() { pointerInside_ = false; }
    bool ReleasedInside(const QMouseEvent* event) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    bool pointerInside_ = false;
};

}  // namespace quorvane::controls

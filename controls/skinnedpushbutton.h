#pragma once

#include <QImage>
#include <functional>

#include "controls/skinnedbutton.h"

class QLabel;

namespace quorvane::controls {

// The skinned push button: five looks from a strip of 18 by 21 cells, a centred caption, hover
// and pressed looks that follow the mouse, and clicks reported to the host. It takes the focus
// by Tab but not by a click, so an entry box keeps its focus (and its text) when a button is
// clicked.
class SkinnedPushButton : public SkinnedButton {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)
    Q_PROPERTY(int State READ State WRITE SetState)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QFont Font READ font WRITE SetFont)

  public:
    // The cells of the strip.
    enum Look { Normal = 0, Pressed = 1, Disabled = 2, Hover = 3, Default = 4 };
    // Values of State: a default button rests in its own look.
    enum ButtonState { Ordinary = 0, DefaultButton = 1 };

    explicit SkinnedPushButton(QWidget* parent = nullptr);

    void SetEnabled(bool enabled) { setEnabled(enabled); }
    int State() const { return state_; }
    void SetState(int state);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    void SetFont(const QFont& font);

    // The picture strip (90 by 21 logical pixels); tests give one of solid colours.
    void SetStrip(const QImage& strip);
    Look look() const { return look_; }
    QLabel* label() const { return lbl_; }

    QSize sizeHint() const override { return {75, 23}; }
    // The caption without its access-key mark.
    QString AccessibleCaption() const override;

  signals:
    // Key codes are Qt's; Shift is 1 for Shift, 2 for Ctrl, 4 for Alt, added. A handler may
    // change the values it is given.
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int& shift);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void ShowPointerLook(bool pressed) override;
    void PointerLeft() override;

  private:
    void Refresh();
    void ShowLook(Look look);
    void CentreLabel();
    void UpdateCaptionColour();

    QLabel* lbl_;
    QImage strip_;
    QString caption_;
    int state_ = Ordinary;
    Look resting_ = Normal;
    Look look_ = Normal;
    int shortcutId_ = 0;
};

// A window's push button: `name` is its objectName (tests and the accessibility walk find it by
// that), `caption` its text and its name to assistive technology, `click` what each click runs.
SkinnedPushButton* MakeButton(const char* name, const QString& caption, std::function<void()> click,
                              QWidget* parent = nullptr);

// At least as wide as its caption with a margin, for a button in a layout that would squeeze it.
SkinnedPushButton* FitToCaption(SkinnedPushButton* button);

}  // namespace quorvane::controls

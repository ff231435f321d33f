#pragma once

#include <QImage>
#include <array>

#include "controls/skinnedbutton.h"

namespace quorvane::controls {

// The skinned caption button: always 21 by 21 pixels, one of four glyphs (Value 0 close,
// 1 maximise, 2 minimise, 3 restore) in one of four looks.
class CaptionButtons : public SkinnedButton {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)

  public:
    // The cells of a strip.
    enum Look { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    // Values of Value: the glyph shown. Any other value keeps the glyph it found.
    enum Glyph { Close = 0, Maximise = 1, Minimise = 2, Restore = 3 };
    static constexpr int kSize = 21;

    explicit CaptionButtons(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void SetValue(int value);
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // The four glyph strips (84 by 21 logical pixels each); tests give solid colours.
    void SetStrips(const std::array<QImage, 4>& strips);
    int strip() const { return strip_; }
    Look look() const { return look_; }
    // "关闭", "最大化", "最小化" or "还原", after the glyph shown.
    QString AccessibleCaption() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void ShowPointerLook(bool pressed) override;
    void PointerLeft() override;

  private:
    void ApplyValue();
    void ShowLook(Look look);

    std::array<QImage, 4> strips_;
    qreal ratio_;
    int value_ = Close;
    int strip_ = Close;
    Look look_ = Normal;
    bool lookShown_ = false;
};

}  // namespace quorvane::controls

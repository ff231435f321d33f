#pragma once

#include <QImage>
#include <QWidget>
#include <array>

namespace quorvane::controls {

// The skinned caption button: always 21 by 21 pixels, one of four glyphs (Value 0 close,
// 1 maximise, 2 minimise, 3 restore) in one of four looks.
class xptopbuttons : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)

  public:
    enum Look { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    static constexpr int kSize = 21;

    explicit xptopbuttons(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void SetValue(int value);
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // The four glyph strips (84 by 21 logical pixels each); tests give solid colours.
    void SetStrips(const std::array<QImage, 4>& strips);
    int strip() const { return strip_; }
    int look() const { return look_; }

  signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void MouseOut();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void ApplyValue();
    void ShowLook(int look);
    void PointerLeft();

    std::array<QImage, 4> strips_;
    int value_ = 0;
    int strip_ = 0;
    int look_ = Normal;
    bool pointerInside_ = false;
};

}  // namespace quorvane::controls

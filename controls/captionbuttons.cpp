#include "controls/captionbuttons.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/controlsupport.h"
#include "controls/skin.h"

namespace quorvane::controls {

CaptionButtons::CaptionButtons(QWidget* parent)
    : SkinnedButton(parent), ratio_(skin::PreferredRatio()) {
    setObjectName(QStringLiteral("xptopbuttons"));
    setFixedSize(kSize, kSize);  // any resize snaps back
    setFocusPolicy(Qt::NoFocus);
    ApplyValue();
}

void CaptionButtons::SetValue(int value) {
    value_ = value;
    ApplyValue();
}

void CaptionButtons::SetStrips(const std::array<QImage, 4>& strips) {
    strips_ = strips;
    update();
}

QString CaptionButtons::AccessibleCaption() const {
    switch (strip_) {
        case Maximise:
            return QStringLiteral("最大化");
        case Minimise:
            return QStringLiteral("最小化");
        case Restore:
            return QStringLiteral("还原");
        default:
            return QStringLiteral("关闭");
    }
}

void CaptionButtons::ApplyValue() {
    if (value_ >= Close && value_ <= Restore) strip_ = value_;
    lookShown_ = false;  // the glyph may have changed: repaint whatever the look
    ShowLook(isEnabled() ? Normal : Disabled);
}

void CaptionButtons::ShowLook(Look look) {
    if (lookShown_ && look == look_) return;
    look_ = look;
    lookShown_ = true;
    update();
}

void CaptionButtons::ShowPointerLook(bool pressed) {
    ShowLook(pressed ? Pressed : Hover);
}

void CaptionButtons::PointerLeft() {
    if (!TakePointerLeaving()) return;
    emit MouseOut();
    if (isEnabled()) ShowLook(Normal);
}

void CaptionButtons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A glyph's strip is drawn the first time it shows: most buttons only ever show one.
    QImage& strip = strips_[strip_];
    if (strip.isNull()) strip = skin::CaptionButtonStrip(strip_, ratio_);
    const qreal ratio = strip.devicePixelRatio();
    painter.drawImage(QRectF(0, 0, kSize, kSize), strip,
                      QRectF(look_ * kSize * ratio, 0, kSize * ratio, kSize * ratio));
}

void CaptionButtons::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) ForgetPointer();
        ShowLook(isEnabled() ? Normal : Disabled);
    }
    QWidget::changeEvent(event);
}

void CaptionButtons::showEvent(QShowEvent* event) {
    ApplyValue();
    QWidget::showEvent(event);
}

void CaptionButtons::mousePressEvent(QMouseEvent* event) {
    ShowLook(Pressed);
    RaiseMouse(this, &CaptionButtons::MouseDown, event);
}

void CaptionButtons::mouseReleaseEvent(QMouseEvent* event) {
    ShowLook(Normal);
    RaiseMouse(this, &CaptionButtons::MouseUp, event);
    if (ReleasedInside(event)) emit Click();
}

}  // namespace quorvane::controls

#include "controls/xptopbuttons.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/controlsupport.h"
#include "controls/skin.h"

namespace quorvane::controls {

xptopbuttons::xptopbuttons(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("xptopbuttons"));
    for (int glyph = 0; glyph < 4; ++glyph)
        strips_[glyph] = skin::CaptionButtonStrip(glyph, skin::PreferredRatio());
    setFixedSize(kSize, kSize);  // any resize snaps back
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    ApplyValue();
}

void xptopbuttons::SetValue(int value) {
    value_ = value;
    ApplyValue();
}

void xptopbuttons::SetStrips(const std::array<QImage, 4>& strips) {
    strips_ = strips;
    update();
}

void xptopbuttons::ApplyValue() {
    if (value_ >= 0 && value_ <= 3) strip_ = value_;
    look_ = -1;
    ShowLook(isEnabled() ? Normal : Disabled);
}

void xptopbuttons::ShowLook(int look) {
    if (look == look_) return;
    look_ = look;
    update();
}

void xptopbuttons::PointerLeft() {
    if (!pointerInside_) return;
    pointerInside_ = false;
    emit MouseOut();
    if (isEnabled()) ShowLook(Normal);
}

void xptopbuttons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& strip = strips_[strip_];
    const qreal ratio = strip.devicePixelRatio();
    painter.drawImage(QRectF(0, 0, kSize, kSize), strip,
                      QRectF(look_ * kSize * ratio, 0, kSize * ratio, kSize * ratio));
}

void xptopbuttons::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) pointerInside_ = false;
        ShowLook(isEnabled() ? Normal : Disabled);
    }
    QWidget::changeEvent(event);
}

void xptopbuttons::showEvent(QShowEvent* event) {
    ApplyValue();
    QWidget::showEvent(event);
}

void xptopbuttons::enterEvent(QEnterEvent* event) {
    pointerInside_ = true;
    ShowLook(QGuiApplication::mouseButtons() & Qt::LeftButton ? Pressed : Hover);
    QWidget::enterEvent(event);
}

void xptopbuttons::leaveEvent(QEvent* event) {
    PointerLeft();
    QWidget::leaveEvent(event);
}

void xptopbuttons::mousePressEvent(QMouseEvent* event) {
    ShowLook(Pressed);
    RaiseMouse(this, &xptopbuttons::MouseDown, event);
}

void xptopbuttons::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (!rect().contains(p.toPoint())) {
        PointerLeft();
        return;
    }
    pointerInside_ = true;
    RaiseMouse(this, &xptopbuttons::MouseMove, event);
    ShowLook(event->buttons() & Qt::LeftButton ? Pressed : Hover);
}

void xptopbuttons::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    ShowLook(Normal);
    RaiseMouse(this, &xptopbuttons::MouseUp, event);
    if (event->button() == Qt::LeftButton && rect().contains(p.toPoint())) emit Click();
}

}  // namespace quorvane::controls

#include "controls/progressstrip.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace quorvane::controls {

namespace {

// A progress bar to assistive technology, whose value is the strip's percent.
class ProgressAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ProgressAccessible(ProgressStrip* strip)
        : QAccessibleWidget(strip, QAccessible::ProgressBar), strip_(strip) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QStringLiteral("%1%").arg(strip_->percent());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return strip_->percent(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    ProgressStrip* strip_;
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* strip = qobject_cast<ProgressStrip*>(object)) return new ProgressAccessible(strip);
    return nullptr;
}

}  // namespace

ProgressStrip::ProgressStrip(QWidget* parent, QImage texture)
    : QWidget(parent), texture_(std::move(texture)) {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("进度"));
}

QImage ProgressStrip::StripTexture() {
    // Blue glassy segments, drawn at twice the size so they stay crisp on hi-DPI screens.
    constexpr int kScale = 2;
    QImage tile(120 * kScale, 16 * kScale, QImage::Format_RGB32);
    tile.setDevicePixelRatio(kScale);
    QPainter painter(&tile);
    QLinearGradient shade(0, 0, 0, 16);
    shade.setColorAt(0.0, QColor(214, 232, 255));
    shade.setColorAt(0.45, QColor(86, 156, 236));
    shade.setColorAt(1.0, QColor(30, 96, 196));
    painter.fillRect(QRectF(0, 0, 120, 16), QColor(240, 244, 250));
    for (int x = 1; x < 120; x += 8)
        painter.fillRect(QRectF(x, 1, 6, 14), shade);
    return tile;
}

void ProgressStrip::ShowProgress(double value, int maximum, int minimum, double unitWidth) {
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    SetPixelWidth(static_cast<int>(std::lround((value - minimum) * unitWidth)));
    const int percent =
        maximum > minimum
            ? static_cast<int>(std::lround(100.0 * (value - minimum) / (maximum - minimum)))
            : 0;
    if (percent != percent_) {
        percent_ = percent;
        QAccessibleValueChangeEvent change(this, percent_);
        QAccessible::updateAccessibility(&change);
    }
}

void ProgressStrip::SetPixelWidth(int width) {
    width = std::max(0, width);
    if (width == 0) percent_ = 0;
    if (width == this->width()) return;
    resize(width, height());
    repaint();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
    ++repaints_;
    QPainter painter(this);
    if (tile_.isNull()) tile_ = QPixmap::fromImage(texture_);
    painter.drawTiledPixmap(rect(), tile_);
}

}  // namespace quorvane::controls

// Its meta-object code here, not with every control's, so a program without a progress strip links
// none of it.
#include "moc_progressstrip.cpp"

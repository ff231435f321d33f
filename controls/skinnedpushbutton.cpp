#include "controls/skinnedpushbutton.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>

#include "controls/controlsupport.h"
#include "controls/skin.h"

namespace quorvane::controls {

namespace {

constexpr QSize kCell(18, 21);
const QColor kDisabledCaption(161, 161, 146);

// "计 算(&C)" shows as "计 算(C)" with the C underlined; "&&" is a plain "&".
QString CaptionHtml(const QString& caption) {
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == QLatin1Char('&')) {
                html += QStringLiteral("&amp;");
            } else {
                html += QStringLiteral("<u>") + QString(caption[i]).toHtmlEscaped() +
                        QStringLiteral("</u>");
            }
        } else {
            html += QString(caption[i]).toHtmlEscaped();
        }
    }
    return html;
}

}  // namespace

SkinnedPushButton::SkinnedPushButton(QWidget* parent)
    : SkinnedButton(parent),
      lbl_(new QLabel(this)),
      strip_(skin::ButtonStrip(skin::PreferredRatio())) {
    setObjectName(QStringLiteral("xpcmdbutton"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover, false);
    lbl_->setObjectName(QStringLiteral("lbl"));
    lbl_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lbl_->setTextFormat(Qt::RichText);
    lbl_->setAlignment(Qt::AlignCenter);
    SetCaption(QStringLiteral("xpcmdbutton"));
    UpdateCaptionColour();
    resize(sizeHint());
}

void SkinnedPushButton::SetState(int state) {
    state_ = state;
    Refresh();
}

void SkinnedPushButton::SetCaption(const QString& caption) {
    caption_ = caption;
    // Rich text only for a mnemonic's underline: a plain caption shows the same (its runs of blanks
    // made one, as rich text makes them) without a text document to lay out for each key.
    if (caption.contains(QLatin1Char('&'))) {
        lbl_->setTextFormat(Qt::RichText);
        lbl_->setText(CaptionHtml(caption));
    } else {
        lbl_->setTextFormat(Qt::PlainText);
        lbl_->setText(caption.simplified());
    }
    if (shortcutId_ != 0) releaseShortcut(shortcutId_);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    shortcutId_ = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic, Qt::WindowShortcut);
    CentreLabel();
}

void SkinnedPushButton::SetFont(const QFont& font) {
    setFont(font);
    lbl_->setFont(font);
    CentreLabel();
}

void SkinnedPushButton::SetStrip(const QImage& strip) {
    strip_ = strip;
    update();
}

QString SkinnedPushButton::AccessibleCaption() const {
    return QString(caption_).remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

void SkinnedPushButton::Refresh() {
    // Other values of State keep the resting look they found.
    if (state_ == DefaultButton) resting_ = Default;
    if (state_ == Ordinary) resting_ = Normal;
    ShowLook(isEnabled() ? resting_ : Disabled);
}

void SkinnedPushButton::ShowLook(Look look) {
    if (look == look_) return;
    look_ = look;
    update();
}

void SkinnedPushButton::CentreLabel() {
    lbl_->adjustSize();
    lbl_->move((width() - lbl_->width()) / 2, (height() - lbl_->height()) / 2);
}

void SkinnedPushButton::UpdateCaptionColour() {
    QPalette palette = lbl_->palette();
    palette.setColor(QPalette::WindowText, isEnabled() ? QColor(Qt::black) : kDisabledCaption);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledCaption);
    lbl_->setPalette(palette);
}

void SkinnedPushButton::ShowPointerLook(bool pressed) {
    ShowLook(pressed ? Pressed : Hover);
}

void SkinnedPushButton::PointerLeft() {
    if (!TakePointerLeaving()) return;
    Refresh();
    emit MouseOut();
}

void SkinnedPushButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawNineSlice(painter, strip_, look_, kCell, rect(), 3);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void SkinnedPushButton::resizeEvent(QResizeEvent*) {
    Refresh();
    CentreLabel();
}

void SkinnedPushButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) ForgetPointer();
        UpdateCaptionColour();
        Refresh();
    } else if (event->type() == QEvent::FontChange) {
        lbl_->setFont(font());
        CentreLabel();
    }
    QWidget::changeEvent(event);
}

void SkinnedPushButton::mousePressEvent(QMouseEvent* event) {
    RaiseMouse(this, &SkinnedPushButton::MouseDown, event);
    ShowLook(Pressed);
}

void SkinnedPushButton::mouseReleaseEvent(QMouseEvent* event) {
    RaiseMouse(this, &SkinnedPushButton::MouseUp, event);
    Refresh();
    if (ReleasedInside(event)) emit Click();
}

void SkinnedPushButton::keyPressEvent(QKeyEvent* event) {
    RaiseKeyDown(this, event);
    const bool activates = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter;
    if (activates && !event->isAutoRepeat()) {
        emit Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SkinnedPushButton::keyReleaseEvent(QKeyEvent* event) {
    RaiseKeyUp(this, event);
    QWidget::keyReleaseEvent(event);
}

void SkinnedPushButton::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void SkinnedPushButton::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

bool SkinnedPushButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(event)->shortcutId() == shortcutId_) {
        if (isEnabled()) emit Click();
        return true;
    }
    return QWidget::event(event);
}

SkinnedPushButton* MakeButton(const char* name, const QString& caption, std::function<void()> click,
                              QWidget* parent) {
    auto* button = new SkinnedPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetCaption(caption);
    QObject::connect(button, &SkinnedPushButton::Click, button, std::move(click));
    return button;
}

SkinnedPushButton* FitToCaption(SkinnedPushButton* button) {
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->Caption()) + 24);
    return button;
}

}  // namespace quorvane::controls

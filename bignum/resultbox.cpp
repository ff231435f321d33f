#include "bignum/resultbox.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <set>
#include <utility>

#include "platform/accessibletext.h"
#include "platform/services.h"

namespace quorvane::bignum {

namespace {

constexpr int kMargin = 3;  // pixels between the frame and the text

// A read-only text box to assistive technology: its text and value the whole result.
class ResultBoxAccessible final : public platform::ShownTextAccessible {
  public:
    explicit ResultBoxAccessible(ResultBox* box)
        : ShownTextAccessible(box, QAccessible::EditableText,
                              [box] { return box->toPlainText(); }) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }
};

QAccessibleInterface* AccessibleResultBox(const QString& className, QObject* object) {
    if (className != QLatin1String("quorvane::bignum::ResultBox")) return nullptr;
    return new ResultBoxAccessible(static_cast<ResultBox*>(object));
}

}  // namespace

ResultBox::ResultBox(platform::Clipboard& clipboard, int lines, QWidget* parent)
    : QAbstractScrollArea(parent), clipboard_(clipboard), lines_(lines) {
    static const bool accessible = (QAccessible::installFactory(AccessibleResultBox), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    const int height = lines * fontMetrics().lineSpacing() + 2 * kMargin + 2 * frameWidth();
    setFixedHeight(height);
    setPlainText({});
}

void ResultBox::setPlainText(const QString& text) {
    const QString before = std::exchange(text_, text);
    anchor_ = cursor_ = 0;
    const QFontMetrics metrics = fontMetrics();
    // Digits share one advance in practice; other characters are few, so each counts once.
    cell_ = 1;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        cell_ = std::max(cell_, metrics.horizontalAdvance(QChar(digit)));
    std::set<char16_t> others;
    for (QChar c : text_) {
        if (c < u'0' || c > u'9') others.insert(c.unicode());
    }
    for (char16_t c : others)
        cell_ = std::max(cell_, metrics.horizontalAdvance(QChar(c)));
    verticalScrollBar()->setValue(0);
    UpdateScrollRange();
    viewport()->update();
    platform::AnnounceTextChange(this, before, text_);
}

int ResultBox::charactersPerLine() const {
    // Measured as if the scroll bar were shown, so showing it never rewraps the text.
    const int scrollBar = verticalScrollBar()->isVisible()
                              ? 0
                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(1, (viewport()->width() - scrollBar - 2 * kMargin) / cell_);
}

int ResultBox::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

qsizetype ResultBox::LineCount() const {
    const int perLine = charactersPerLine();
    return std::max<qsizetype>(1, (text_.size() + perLine - 1) / perLine);
}

void ResultBox::UpdateScrollRange() {
    const qsizetype hidden = LineCount() - lines_;
    verticalScrollBar()->setRange(0, static_cast<int>(std::max<qsizetype>(0, hidden)));
    verticalScrollBar()->setPageStep(lines_);
}

void ResultBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

QString ResultBox::selectedText() const {
    const qsizetype from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    return text_.mid(from, to - from);
}

void ResultBox::selectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    viewport()->update();
}

void ResultBox::copy() const {
    if (anchor_ != cursor_) clipboard_.SetText(selectedText());
}

void ResultBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const int perLine = charactersPerLine();
    const qsizetype selFrom = std::min(anchor_, cursor_), selTo = std::max(anchor_, cursor_);
    const qsizetype first = firstVisibleLine();
    for (int row = 0; row < lines_ + 1; ++row) {
        const qsizetype begin = (first + row) * perLine;
        if (begin > text_.size() || (begin == text_.size() && begin != 0)) break;
        const int y = kMargin + row * lineHeight;
        const qsizetype end = std::min(text_.size(), begin + perLine);
        for (qsizetype i = begin; i < end; ++i) {
            const QRect cell(kMargin + static_cast<int>(i - begin) * cell_, y, cell_, lineHeight);
            const bool selected = i >= selFrom && i < selTo;
            if (selected) painter.fillRect(cell, colours.brush(QPalette::Highlight));
            painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(cell, Qt::AlignCenter, QString(text_[i]));
        }
        const bool cursorHere = cursor_ >= begin && (cursor_ < begin + perLine ||
                                                     (cursor_ == end && end == text_.size()));
        if (hasFocus() && cursorHere) {
            const int x = kMargin + static_cast<int>(cursor_ - begin) * cell_;
            painter.fillRect(QRect(x, y, 1, lineHeight), colours.color(QPalette::Text));
        }
    }
}

qsizetype ResultBox::IndexAt(QPoint point) const {
    const int perLine = charactersPerLine();
    const int row = std::clamp((point.y() - kMargin) / fontMetrics().lineSpacing(), 0, lines_ - 1);
    const int column = std::clamp((point.x() - kMargin + cell_ / 2) / cell_, 0, perLine);
    return std::min(text_.size(),
                    (firstVisibleLine() + row) * static_cast<qsizetype>(perLine) + column);
}

void ResultBox::MoveCursor(qsizetype to, bool keepAnchor) {
    cursor_ = std::clamp<qsizetype>(to, 0, text_.size());
    if (!keepAnchor) anchor_ = cursor_;
    const qsizetype line = cursor_ / charactersPerLine();
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value()) bar->setValue(static_cast<int>(line));
    if (line >= bar->value() + lines_) bar->setValue(static_cast<int>(line - lines_ + 1));
    viewport()->update();
}

void ResultBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        MoveCursor(IndexAt(event->position().toPoint()),
                   event->modifiers().testFlag(Qt::ShiftModifier));
    }
}

void ResultBox::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    const QPoint point = event->position().toPoint();
    // Dragging past the top or bottom edge scrolls one line at a time.
    QScrollBar* bar = verticalScrollBar();
    if (point.y() < 0) bar->setValue(bar->value() - 1);
    if (point.y() >= viewport()->height()) bar->setValue(bar->value() + 1);
    MoveCursor(IndexAt(point), true);
}

void ResultBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A number is one word.
    if (event->button() == Qt::LeftButton) selectAll();
}

void ResultBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) return copy();
    if (event->matches(QKeySequence::SelectAll)) return selectAll();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const qsizetype perLine = charactersPerLine();
    const qsizetype lineStart = cursor_ - cursor_ % perLine;
    switch (event->key()) {
        case Qt::Key_Left:
            return MoveCursor(cursor_ - 1, shift);
        case Qt::Key_Right:
            return MoveCursor(cursor_ + 1, shift);
        case Qt::Key_Up:
            return MoveCursor(cursor_ - perLine, shift);
        case Qt::Key_Down:
            return MoveCursor(cursor_ + perLine, shift);
        case Qt::Key_PageUp:
            return MoveCursor(cursor_ - perLine * lines_, shift);
        case Qt::Key_PageDown:
            return MoveCursor(cursor_ + perLine * lines_, shift);
        case Qt::Key_Home:
            return MoveCursor(control ? 0 : lineStart, shift);
        case Qt::Key_End:
            return MoveCursor(control ? text_.size() : lineStart + perLine, shift);
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void ResultBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("复制(&C)"), this, &ResultBox::copy);
    copyAction->setEnabled(anchor_ != cursor_);
    menu.addAction(QStringLiteral("全选(&A)"), this, &ResultBox::selectAll)
        ->setEnabled(!text_.isEmpty());
    menu.exec(event->globalPos());
}

void ResultBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ResultBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace quorvane::bignum

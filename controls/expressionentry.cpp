#include "controls/expressionentry.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QValidator>
#include <memory>

#include "engine/concatenation.h"
#include "engine/operations.h"
#include "engine/widthfold.h"
#include "platform/qtext.h"

namespace quorvane::controls {

ExpressionEntry::ExpressionEntry(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QTextEdit::textChanged, this, &ExpressionEntry::ColourAfterChange);
}

void ExpressionEntry::ColourAfterChange() {
    if (!colouring_ || inColouring_) return;
    inColouring_ = true;
    marked_ = MarkConcatenations(*this, marked_);
    ColourTokens(*this);
    inColouring_ = false;
}

QString ExpressionEntry::toolTipAt(int position) const {
    QTextCursor at(document());
    // A cursor's format is its character's on the left: look at both sides of the position.
    for (const int p : {position + 1, position}) {
        if (p < 1 || p > document()->characterCount() - 1) continue;
        at.setPosition(p);
        if (QString tip = at.charFormat().toolTip(); !tip.isEmpty()) return tip;
    }
    return {};
}

bool ExpressionEntry::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QString tip = toolTipAt(cursorForPosition(help->pos()).position());
            !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, viewport());
            return true;
        }
    }
    return QTextEdit::viewportEvent(event);
}

namespace {

QString Folded(const QString& text) {
    return platform::ToQString(FoldWidth(platform::ToU16(text)));
}

// A line box hands every change to its validator, which may rewrite it; folding keeps the length,
// so the cursor stays where it was.
class WidthFolding final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = Folded(input);
        return Acceptable;
    }
};

}  // namespace

void FoldWidthAsTyped(QLineEdit* box) {
    box->setValidator(new WidthFolding(box));
}

QSize ExpressionEntry::sizeHint() const {
    const int line = fontMetrics().height() + 2 * static_cast<int>(document()->documentMargin());
    return {240, line + 2 * frameWidth() + 6};
}

QSize ExpressionEntry::minimumSizeHint() const {
    return {60, sizeHint().height()};
}

QTextCharFormat PlainFormat(const QTextEdit& entry) {
    QTextCharFormat plain;
    plain.setForeground(QColor(Qt::black));
    plain.setFontPointSize(entry.font().pointSizeF());
    plain.setBaselineOffset(0);
    return plain;
}

void ExpressionEntry::setText(const QString& text) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text, PlainFormat(*this));
    // The entry's own cursor usually follows the insertion to its end; setting it again would
    // lay the line out once more, and a line that fits needs no scrolling to show it.
    if (textCursor() != cursor) {
        setTextCursor(cursor);
    } else if (horizontalScrollBar()->maximum() > 0) {
        ensureCursorVisible();
    }
}

void ExpressionEntry::insertAtCursor(const QString& text) {
    QString line = Folded(text);
    line.remove(QRegularExpression(QStringLiteral("[\\r\\n\\t \\x{3000}]")));
    if (!Fits(line.size())) return;
    QTextCursor cursor = textCursor();
    cursor.insertText(line, PlainFormat(*this));
    setTextCursor(cursor);
}

bool ExpressionEntry::Fits(qsizetype inserted) const {
    if (maxLength_ <= 0) return true;
    const QTextCursor cursor = textCursor();
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    return toPlainText().size() - selected + inserted <= maxLength_;
}

void ExpressionEntry::setHistoryActions(QAction* undo, QAction* redo) {
    undo_ = undo;
    redo_ = redo;
}

void ExpressionEntry::setLocked(bool locked) {
    setReadOnly(locked);
    // A locked entry still shows its cursor and lets the text be selected and copied.
    setTextInteractionFlags(locked ? Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse
                                   : Qt::TextEditorInteraction);
}

void ExpressionEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        return;
    }
    // A typed character never takes the format of the token beside the cursor.
    const QString typed = Folded(event->text());
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isReadOnly() && plainKey && !typed.isEmpty() && typed[0].isPrint()) {
        if (!Fits(typed.size())) return;
        QTextCursor cursor = textCursor();
        cursor.insertText(typed, PlainFormat(*this));
        setTextCursor(cursor);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ExpressionEntry::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

QMenu* ExpressionEntry::createContextMenu(QPoint at) {
    QMenu* menu = createStandardContextMenu(at);
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo"))
            menu->removeAction(action);
    }
    if (undo_ != nullptr && redo_ != nullptr) {
        QAction* first = menu->actions().value(0);
        menu->insertActions(first, {undo_, redo_});
        if (first != nullptr && !first->isSeparator()) menu->insertSeparator(first);
    }
    return menu;
}

void ExpressionEntry::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        const QString committed = Folded(event->commitString());
        event->setCommitString(Fits(committed.size()) ? committed : QString());
    }
    QTextEdit::inputMethodEvent(event);
}

bool ExpressionEntry::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void ExpressionEntry::insertFromMimeData(const QMimeData* source) {
    insertAtCursor(source->text());
}

namespace {

// How many characters at the end of an operator's name are raised as a superscript: the "2" of
// "x2", the "x" of "ex", the "-1" of "x-1" and the "1/y", "1/2" of the roots.
int RaisedLength(Op op) {
    switch (op) {
        case Op::Square:
        case Op::Exp:
            return 1;
        case Op::Reciprocal:
            return 2;
        case Op::RootY:
        case Op::Sqrt:
            return 3;
        default:
            return 0;
    }
}

void Format(QTextDocument* document, int from, int to, const QTextCharFormat& format) {
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    range.mergeCharFormat(format);
}

}  // namespace

bool MarkConcatenations(QTextEdit& entry, bool marked) {
    const std::vector<std::size_t> places =
        ConcatenationPlaces(platform::ToU16(entry.toPlainText()));
    if (places.empty() && !marked) return false;
    QTextCharFormat unmarked;
    unmarked.setUnderlineStyle(QTextCharFormat::NoUnderline);
    unmarked.setToolTip(QString());
    Format(entry.document(), 0, static_cast<int>(entry.toPlainText().size()), unmarked);
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.setUnderlineColor(QColor(220, 0, 0));
    mark.setToolTip(platform::ToQString(kConcatenationHint));
    for (const std::size_t place : places) {
        const int at = static_cast<int>(place);
        Format(entry.document(), at - 1, at + 1, mark);
    }
    return !places.empty();
}

void ColourTokens(QTextEdit& entry) {
    QTextCursor cursor = entry.textCursor();
    const int c = cursor.position();
    const QString left = entry.toPlainText().left(c);

    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    QTextCharFormat raised;
    raised.setFontPointSize(kRaisedPointSize);
    // Qt gives the offset in percent of the font height; 20 twips make a point.
    raised.setBaselineOffset(kRaiseTwips / 20.0 / kRaisedPointSize * 100.0);

    // Every operator of the engine's table as typed, "!" alone left black; each is tested on its
    // own ("arcsin" also matches "sin").
    for (const OperatorToken& token : kOperatorTokens) {
        if (token.op == Op::Factorial) continue;
        const QString name =
            QString::fromUtf16(token.typed.data(), static_cast<qsizetype>(token.typed.size()));
        if (!left.endsWith(name)) continue;
        Format(entry.document(), c - static_cast<int>(name.size()), c, blue);
        if (const int count = RaisedLength(token.op); count > 0)
            Format(entry.document(), c - count, c, raised);
    }

    // Setting an unchanged cursor lays the line out again; skip it when it is already there.
    if (cursor.hasSelection()) {
        cursor.setPosition(c);
        entry.setTextCursor(cursor);
    }
    entry.setCurrentCharFormat(PlainFormat(entry));
}

}  // namespace quorvane::controls

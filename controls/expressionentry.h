#pragma once

#include <QTextEdit>

class QLineEdit;

namespace quorvane::controls {

// The one-line rich-text entry every window types expressions into. It takes plain text only
// (a paste inserts the clipboard's text on one line, without blanks, which no expression holds),
// keeps no undo history of its own (the windows keep theirs and can put it into the context
// menu), never starts a second line, and can be locked against typing while its text stays
// selectable. What a Chinese input method types or a paste brings in full width ("（１＋２）×３")
// arrives as the engine's characters. Typed and inserted text is always black on the baseline:
// only the token colouring formats it, which the entry does itself on every change while its
// colouring is on.
class ExpressionEntry : public QTextEdit {
    Q_OBJECT

  public:
    explicit ExpressionEntry(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Replaces the text (plain, in the insertion format) and puts the cursor at its end.
    void setText(const QString& text);
    // Replaces the selection (usually empty) by the text, on one line, and leaves the cursor
    // after it.
    void insertAtCursor(const QString& text);

    // On by default; off where the text is no expression (the calculator's normal mode).
    bool colouring() const { return colouring_; }
    void setColouring(bool on) { colouring_ = on; }

    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    // Typing, pasting and insertions that would make the text longer than this are refused
    // whole; 0 is no limit. Texts set by the program are not cut.
    void setMaxLength(int length) { maxLength_ = length; }

    // The window's own undo and redo, shown in the context menu in place of the editor's.
    void setHistoryActions(QAction* undo, QAction* redo);
    // The context menu shown at that point, the caller's to delete.
    QMenu* createContextMenu(QPoint at);

    // The tooltip of the text at a position: the hint at a place where text is joined to a result
    // without an operator, which the colouring underlines; else empty.
    QString toolTipAt(int position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void returnPressed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    // Whether the text still fits when the selection is replaced by `inserted` characters.
    bool Fits(qsizetype inserted) const;

    void ColourAfterChange();

    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    int maxLength_ = 0;
    bool colouring_ = true;
    // The colouring formats the text, which is a change of its own.
    bool inColouring_ = false;
    bool marked_ = false;  // some place is underlined
};

// Makes a plain line box that takes an expression (a bound, a count) fold full-width input as the
// entry does, however it arrives.
void FoldWidthAsTyped(QLineEdit* box);

// The format of text that is not a token: black, on the baseline, in the entry's size.
QTextCharFormat PlainFormat(const QTextEdit& entry);

// Colours the token just left of the cursor: operators, function names and the postfix tokens
// blue, with the raised part of "x2", "ex", "x-1", "x1/y" and "x1/2" as a superscript (font
// size 9, raised 70 twips); then the cursor goes back with an empty selection and the insertion
// format black, on the baseline, in the entry's size.
void ColourTokens(QTextEdit& entry);

// Underlines (a red wave) the two characters at each place where text is joined to a result
// without an operator, with the hint "此处没有乘号：按文本拼接计算" as their tooltip, and takes the
// marks off the rest (when `marked`, some may be there); whether any place is marked now.
bool MarkConcatenations(QTextEdit& entry, bool marked);

inline constexpr qreal kRaisedPointSize = 9.0;
inline constexpr qreal kRaiseTwips = 70.0;

}  // namespace quorvane::controls

#pragma once

#include <QAbstractScrollArea>
#include <QString>

namespace quorvane::platform {
class Clipboard;
}

namespace quorvane::bignum {

// A read-only result box for texts of millions of digits: the characters stand in a grid of
// equal cells, wrapped anywhere, so a line's place follows from its number and only the visible
// lines are laid out and painted. It scrolls by whole lines and shows only whole lines. Text is
// selected with the mouse (a double click selects all) or Shift and the arrow keys, and copied
// with Ctrl+C or the context menu, without line breaks.
class ResultBox : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)

  public:
    ResultBox(platform::Clipboard& clipboard, int lines, QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    QString toPlainText() const { return text_; }
    void clear() { setPlainText({}); }

    QString selectedText() const;
    void selectAll();
    void copy() const;

    int charactersPerLine() const;
    int firstVisibleLine() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    qsizetype LineCount() const;
    qsizetype IndexAt(QPoint point) const;
    void MoveCursor(qsizetype to, bool keepAnchor);
    void UpdateScrollRange();

    platform::Clipboard& clipboard_;
    const int lines_;
    QString text_;
    int cell_ = 1;  // the widest character of the text, in pixels
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
};

}  // namespace quorvane::bignum

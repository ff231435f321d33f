#include "controls/expressionentry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace quorvane::controls {
namespace {

TEST(ExpressionEntry, SetTextLeavesTheCursorAtTheVisibleEnd) {
    ExpressionEntry entry;
    entry.resize(120, entry.sizeHint().height());
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));

    const QString longText = QString(200, QLatin1Char('1')) + QStringLiteral("+2");
    entry.setText(longText);
    EXPECT_EQ(entry.textCursor().position(), longText.size());
    EXPECT_FALSE(entry.textCursor().hasSelection());
    EXPECT_TRUE(entry.viewport()->rect().contains(entry.cursorRect().center()));
    EXPECT_GT(entry.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(entry.currentCharFormat().foreground().color(), QColor(Qt::black));

    // A selection made before is replaced and collapses at the end.
    QTextCursor all = entry.textCursor();
    all.select(QTextCursor::Document);
    entry.setTextCursor(all);
    entry.setText(QStringLiteral("6"));
    EXPECT_EQ(entry.toPlainText(), QStringLiteral("6"));
    EXPECT_EQ(entry.textCursor().position(), 1);
    EXPECT_FALSE(entry.textCursor().hasSelection());
    EXPECT_EQ(entry.horizontalScrollBar()->value(), 0);
}

// Types each character as a key of its own, as a keyboard layout that has it does.
void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
    }
}

// What a Chinese input method or a copied Chinese text brings, however it arrives.
TEST(ExpressionEntry, FullWidthInputArrivesAsTheEngineCharacters) {
    ExpressionEntry entry;
    entry.show();
    Type(entry, QStringLiteral("（1＋2）×3"));
    EXPECT_EQ(entry.text(), QStringLiteral("(1+2)*3"));

    entry.setText(QString());
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("３。５÷－２"));
    QApplication::sendEvent(&entry, &committed);
    EXPECT_EQ(entry.text(), QStringLiteral("3.5/-2"));

    entry.setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("ｓｉｎ３０ ＊ ２"));
    entry.paste();
    EXPECT_EQ(entry.text(), QStringLiteral("sin30*2"));

    // A full-width comma is no decimal point: it stays for the evaluator to refuse.
    entry.setText(QString());
    Type(entry, QStringLiteral("１，５"));
    EXPECT_EQ(entry.text(), QStringLiteral("1，5"));
}

TEST(ExpressionEntry, APlainLineBoxFoldsAsTheEntryDoes) {
    QLineEdit box;
    FoldWidthAsTyped(&box);
    box.show();
    Type(box, QStringLiteral("－２＋"));
    EXPECT_EQ(box.text(), QStringLiteral("-2+"));
    EXPECT_EQ(box.cursorPosition(), 3);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("３。５"));
    QApplication::sendEvent(&box, &committed);
    EXPECT_EQ(box.text(), QStringLiteral("-2+3.5"));
}

TEST(ExpressionEntry, ColoursItsOwnTokensWhileColouringIsOn) {
    ExpressionEntry entry;
    entry.show();
    auto colourAt = [&entry](int position) {
        QTextCursor cursor(entry.document());
        cursor.setPosition(position);
        return cursor.charFormat().foreground().color();
    };
    Type(entry, QStringLiteral("1＋ｓｉｎ2"));
    EXPECT_EQ(colourAt(2), QColor(0, 0, 255));  // "+"
    EXPECT_EQ(colourAt(5), QColor(0, 0, 255));  // "sin"
    EXPECT_EQ(colourAt(6), QColor(Qt::black));  // "2"

    entry.setText(QString());
    entry.setColouring(false);
    QTest::keyClicks(&entry, QStringLiteral("1+2"));
    EXPECT_EQ(colourAt(2), QColor(Qt::black));
}

// Text joined to a result without an operator is underlined, with the hint as its tooltip, as it
// is typed; an operator put in takes the mark away.
TEST(ExpressionEntry, MarksTextJoinedToAResult) {
    ExpressionEntry entry;
    entry.show();
    auto underlinedAt = [&entry](int position) {
        QTextCursor cursor(entry.document());
        cursor.setPosition(position);
        return cursor.charFormat().underlineStyle() != QTextCharFormat::NoUnderline;
    };
    const QString hint = QStringLiteral("此处没有乘号：按文本拼接计算");
    QTest::keyClicks(&entry, QStringLiteral("2(3+4)"));
    EXPECT_TRUE(underlinedAt(1));   // "2"
    EXPECT_TRUE(underlinedAt(2));   // "("
    EXPECT_FALSE(underlinedAt(4));  // "+"
    EXPECT_EQ(entry.toolTipAt(1), hint);
    EXPECT_EQ(entry.toolTipAt(4), QString());
    entry.setText(QStringLiteral("2*(3+4)"));
    for (int position = 1; position <= 7; ++position)
        EXPECT_FALSE(underlinedAt(position)) << position;
    EXPECT_EQ(entry.toolTipAt(1), QString());
    entry.setText(QStringLiteral("Asin(A)"));
    EXPECT_TRUE(underlinedAt(1) && underlinedAt(2));
    // What is typed after a mark is plain again.
    QTest::keyClicks(&entry, QStringLiteral("+1"));
    EXPECT_FALSE(underlinedAt(8));
}

// Each operator of the engine's table as typed after "5": how many of its characters end blue and
// how many raised. "!" stays black.
TEST(ExpressionEntry, ColoursEveryOperatorOfTheEngine) {
    struct Case {
        const char* typed;
        int blue, raised;
    };
    const Case cases[] = {
        {"!", 0, 0},    {"-", 1, 0},    {"^", 1, 0},      {"ln", 2, 0},
        {"x2", 2, 1},   {"ex", 2, 1},   {"x-1", 3, 2},    {"abs", 3, 0},
        {"x1/y", 4, 3}, {"x1/2", 4, 3}, {"arcsin", 6, 0}, {"arclog", 6, 0},
    };
    ExpressionEntry entry;
    entry.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        entry.setText(QString());
        QTest::keyClicks(&entry, QStringLiteral("5") + QString::fromLatin1(c.typed));
        int blue = 0, raised = 0;
        for (int position = 1; position <= entry.toPlainText().size(); ++position) {
            QTextCursor cursor(entry.document());
            cursor.setPosition(position);
            blue += cursor.charFormat().foreground().color() == QColor(0, 0, 255);
            raised += cursor.charFormat().baselineOffset() > 0;
        }
        EXPECT_EQ(blue, c.blue);
        EXPECT_EQ(raised, c.raised);
    }
}

}  // namespace
}  // namespace quorvane::controls

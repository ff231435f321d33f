#include "platform/expressionentry.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

namespace quorvane::platform {
namespace {

TEST(ExpressionEntry, SetTextLeavesTheCursorAtTheVisibleEnd) {
    ExpressionEntry entry;
    entry.resize(120, entry.sizeHint().height());
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
    QObject::connect(&entry, &QTextEdit::textChanged, &entry, [&entry] { ColourTokens(entry); });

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

}  // namespace
}  // namespace quorvane::platform

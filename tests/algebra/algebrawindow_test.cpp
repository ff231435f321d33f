#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "algebra/algebrawindow.h"
#include "tests/support/windowfixture.h"

namespace quorvane::algebra {
namespace {

class AlgebraWindowTest : public testing::ScriptedWindowTest {
  protected:
    void Open(int limitMs = 10000, const QString& worker = QStringLiteral(QUORVANE_CLI_PATH)) {
        window = std::make_unique<AlgebraWindow>(scripted.services, worker, limitMs);
        Show(window);
    }

    template <typename Widget = QWidget>
    Widget* Child(const char* name) {
        auto* child = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Clicks the operation's button and waits for the worker to end.
    void Click(const char* name) {
        QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->running(); }, 20000));
    }

    std::unique_ptr<AlgebraWindow> window;
};

struct Step {
    const char* name;
    const char* box;  // the input's objectName
    QString input;
    const char* button;
    QStringList plain;
};

TEST_F(AlgebraWindowTest, EachTabComputesInTheWorker) {
    Open();
    const Step steps[] = {
        {"factor", "txtExpression", "x^4-1", "btnFactor", {"(x-1)(x+1)(x^2+1)"}},
        {"expand", "txtExpression", "(x+1)^2", "btnExpand", {"x^2+2x+1"}},
        {"simplify", "txtExpression", "1/3+1/6", "btnSimplify", {"1/2"}},
        {"derivative", "txtExpression", "x^3", "btnDiff", {"3x^2"}},
        {"series", "txtExpression", "e^x", "btnSeries", {"1+x"}},
        {"polar", "txtComplex", "1+i", "btnPolar", {"√2∠π/4"}},
        {"modulus", "txtComplex", "3+4i", "btnAbs", {"5"}},
        {"roots", "txtComplex", "-8", "btnRoots", {"1+√3*i", "-2"}},
        {"determinant", "txtMatrixA", "1 2\n3 4", "btnDet", {"-2"}},
        {"inverse", "txtMatrixA", "1 2\n3 4", "btnInverse", {"-2 1", "3/2 -1/2"}},
    };
    Child<QLineEdit>("txtPowerN")->setText(QStringLiteral("2"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(step.box))) {
            line->setText(step.input);
        } else {
            Child<QPlainTextEdit>(step.box)->setPlainText(step.input);
        }
        Child<QTabWidget>("tabAlgebra")
            ->setCurrentIndex(step.box[3] == 'E'   ? 0
                              : step.box[3] == 'C' ? 1
                                                   : 2);
        if (QString::fromLatin1(step.name) == QLatin1String("roots")) {
            Child<QLineEdit>("txtPowerN")->setText(QStringLiteral("3"));
        }
        Click(step.button);
        EXPECT_EQ(window->plainLines().mid(0, step.plain.size()).size(), step.plain.size());
        for (const QString& line : step.plain)
            EXPECT_TRUE(window->plainLines().contains(line))
                << window->plainLines().join('|').toStdString();
        EXPECT_EQ(window->statusText(), QString());
    }
}

TEST_F(AlgebraWindowTest, ShowsRichTextAndCopiesThePlainAndEngineForms) {
    Open();
    Child<QLineEdit>("txtExpression")->setText(QStringLiteral("x^3"));
    Click("btnDiff");
    EXPECT_EQ(window->resultText(), QStringLiteral("3<i>x</i><sup>2</sup>"));
    QTest::mouseClick(Child<QPushButton>("btnCopyResult"), Qt::LeftButton);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("3x^2"));
    QTest::mouseClick(Child<QPushButton>("btnCopyEngine"), Qt::LeftButton);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("3*A^2"));
    // What a screen reader reads is the notation, not the markup.
    EXPECT_EQ(Child<QLabel>("lblResult")->accessibleDescription(), QStringLiteral("3x^2"));
    // Without an engine form (y), nothing to copy as one.
    Child<QLineEdit>("txtExpression")->setText(QStringLiteral("x+y"));
    Click("btnExpand");
    EXPECT_FALSE(Child<QPushButton>("btnCopyEngine")->isEnabled());
}

TEST_F(AlgebraWindowTest, ShowsTheWorkersMessageInChinese) {
    Open();
    Child<QLineEdit>("txtExpression")->setText(QStringLiteral("(x+1"));
    Click("btnExpand");
    EXPECT_EQ(window->statusText(), QStringLiteral("第 5 个字符处缺少右括号"));
    Child<QPlainTextEdit>("txtMatrixA")->setPlainText(QStringLiteral("1 2\n2 4"));
    Click("btnInverse");
    EXPECT_EQ(window->statusText(), QStringLiteral("矩阵不可逆"));
}

// A worker that never answers: a script that sleeps, whatever it is asked.
QString SleepingWorker(const QTemporaryDir& folder) {
    QString path = folder.filePath(QStringLiteral("sleeping-worker"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST_F(AlgebraWindowTest, ATimeLimitOrEscEndsAComputationWithAMessage) {
    QTemporaryDir folder;
    const QString sleeping = SleepingWorker(folder);
    Open(200, sleeping);
    window->Run(QStringLiteral("btnSimplify"));
    EXPECT_TRUE(window->running());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->running(); }, 5000));
    EXPECT_EQ(window->statusText(), QStringLiteral("计算时间超过 0.2 秒，已停止"));

    Open(100000, sleeping);
    window->Run(QStringLiteral("btnSimplify"));
    ASSERT_TRUE(window->running());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->running(); }, 5000));
    EXPECT_EQ(window->statusText(), QStringLiteral("已停止计算"));
    // The window stays open; the next Esc closes it.
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AlgebraWindowTest, EveryControlIsNamedForScreenReaders) {
    Open();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(child) || qobject_cast<QLineEdit*>(child) ||
            qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QCheckBox*>(child)) {
            if (child->objectName().startsWith(QLatin1String("qt_"))) continue;
            EXPECT_FALSE(child->objectName().isEmpty());
            EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace quorvane::algebra

#include <QPushButton>

#include "algebra/exactformmodule.h"
#include "calculator/hintstrip.h"
#include "engine/concatenation.h"
#include "tests/calculator/calculatorwindow_fixture.h"

namespace quorvane::testing {
namespace {

// The calculator with the exact forms of the algebra module, loaded as the program loads it.
class ExactStripTest : public CalculatorWindowTest {
  protected:
    ExactStripTest() {
        exactForm = [this](std::u16string_view text, AngleUnit unit, double value,
                           std::u16string_view decimal) {
            return module.Of(text, unit, value, decimal);
        };
    }

    void Evaluate(const QString& text) {
        window->entry()->setText(text);
        Press(QStringLiteral("="));
    }
    QString Strip() const { return window->hints()->text(); }

    algebra::ExactFormModule module;
};

TEST_F(ExactStripTest, TheStripShowsTheExactFormBesideTheEntrysDecimal) {
    ASSERT_TRUE(module.Available());
    Evaluate(QStringLiteral("1/3*3"));
    EXPECT_EQ(Entry(), QStringLiteral("0.999999999999999"));
    EXPECT_EQ(Strip(), QStringLiteral("= 1    ≈ 0.999999999999999"));
    Evaluate(QStringLiteral("8x1/2"));
    EXPECT_EQ(Entry(), QStringLiteral("2.82842712474619"));
    EXPECT_EQ(Strip(), QStringLiteral("= 2√2    ≈ 2.82842712474619"));
    // None where the decimal says it all, or the text is joined to a result.
    Evaluate(QStringLiteral("1+2"));
    EXPECT_EQ(Strip(), QString());
    Evaluate(QStringLiteral("2(3+4)"));
    EXPECT_EQ(Strip(), platform::ToQString(kConcatenationHint));
}

TEST_F(ExactStripTest, DegreesAreExact) {
    ASSERT_TRUE(module.Available());
    Press(QStringLiteral("@btnJD"));
    Evaluate(QStringLiteral("tan60"));
    EXPECT_EQ(Strip(), QStringLiteral("= √3    ≈ 1.73205080756888"));
}

TEST_F(ExactStripTest, SwappingTheFormsAndCopyingTheOneShown) {
    ASSERT_TRUE(module.Available());
    Evaluate(QStringLiteral("(1+5x1/2)/2"));
    EXPECT_EQ(Strip(), QStringLiteral("= (1+√5)/2    ≈ 1.61803398874989"));
    QTest::mouseClick(window->hints()->button(), Qt::LeftButton);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("(1+√5)/2"));
    // F6 (S⇔D) puts the decimal first; copying then takes it.
    QTest::keyClick(window->entry(), Qt::Key_F6);
    EXPECT_EQ(Strip(), QStringLiteral("≈ 1.61803398874989    = (1+√5)/2"));
    QTest::mouseClick(window->hints()->button(), Qt::LeftButton);
    EXPECT_EQ(clipboard.Text(), QStringLiteral("1.61803398874989"));
    // The order stays for the next result; the entry's "复制" still copies the entry.
    Evaluate(QStringLiteral("1/3+1/6"));
    EXPECT_EQ(Strip(), QStringLiteral("≈ 0.5    = 1/2"));
    Press(QStringLiteral("@btnSD"));
    EXPECT_EQ(Strip(), QStringLiteral("= 1/2    ≈ 0.5"));
    Press(QStringLiteral("@btncopy"));
    EXPECT_EQ(clipboard.Text(), QStringLiteral("0.5"));
}

}  // namespace
}  // namespace quorvane::testing

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include "algebra/exactformmodule.h"
#include "solver/solverwindow.h"
#include "tests/support/windowfixture.h"

namespace quorvane::solver {
namespace {

// The polynomial page with the exact roots of the algebra module, loaded as the program does.
class ExactRootsTest : public testing::ScriptedWindowTest {
  protected:
    void SetUp() override {
        window = std::make_unique<SolverWindow>(
            SolverContext{scripted.services, [] { return AngleUnit::Radians; }, nullptr, nullptr,
                          [this](const std::vector<std::u16string>& coefficients,
                                 const std::vector<std::u16string>& lines) {
                              return module.RootLines(coefficients, lines);
                          }});
        Show(window);
        window->pages()->setCurrentIndex(1);
    }

    QStringList Solve(const QStringList& coefficients) {
        window->findChild<QSpinBox*>(QStringLiteral("spndegree"))
            ->setValue(static_cast<int>(coefficients.size()) - 1);
        for (int i = 0; i < coefficients.size(); ++i) {
            const int power = static_cast<int>(coefficients.size()) - 1 - i;
            window->findChild<QLineEdit*>(QStringLiteral("txtcoef%1").arg(power))
                ->setText(coefficients[i]);
        }
        ClickButton(window.get(), "btnsolvepoly");
        QStringList texts;
        const auto* list = window->findChild<QListWidget*>(QStringLiteral("lstpolyroots"));
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    algebra::ExactFormModule module;
    std::unique_ptr<SolverWindow> window;
};

TEST_F(ExactRootsTest, RationalAndQuadraticRootsAreExactOthersStayDecimal) {
    ASSERT_TRUE(module.Available());
    EXPECT_EQ(Solve({"1", "-1", "-1"}),
              QStringList({QStringLiteral("x1 = (1-√5)/2 ≈ -0.618033988749895"),
                           QStringLiteral("x2 = (1+√5)/2 ≈ 1.61803398874989")}));
    EXPECT_EQ(Solve({"3", "-1"}), QStringList{QStringLiteral("x1 = 1/3 ≈ 0.333333333333333")});
    EXPECT_EQ(Solve({"1", "0", "-3", "1"}), QStringList({QStringLiteral("x1 = -1.87938524157182"),
                                                         QStringLiteral("x2 = 0.347296355333861"),
                                                         QStringLiteral("x3 = 1.53208888623796")}));
}

}  // namespace
}  // namespace quorvane::solver

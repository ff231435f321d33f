// The 代数 window: opening it until it is shown (goal 50 ms), and one 因式分解 from the click to
// the result shown, through its quorvane-cli worker.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "algebra/algebrawindow.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;

QString Worker() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane-cli"));
}

void BM_OpenTheWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    for (auto _ : state) {
        algebra::AlgebraWindow window(scripted.services, Worker());
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_OpenTheWindow)->Unit(benchmark::kMillisecond);

void BM_FactorInTheWorker(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    algebra::AlgebraWindow window(scripted.services, Worker());
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>(QStringLiteral("txtExpression"))
        ->setText(QStringLiteral("x^10-1"));
    for (auto _ : state) {
        window.Run(QStringLiteral("btnFactor"));
        if (!QTest::qWaitFor([&window] { return !window.running(); }, 10000)) {
            state.SkipWithError("the worker did not answer");
            break;
        }
        benchmark::DoNotOptimize(window.resultText());
    }
}
BENCHMARK(BM_FactorInTheWorker)->Unit(benchmark::kMillisecond);

}  // namespace

// 9000! in the big-number window, from the click on "=" to the result shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "bignum/frmlarge.h"
#include "controls/xpcmdbutton.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;

void BM_Factorial9000InTheWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    bignum::frmlarge window(scripted.services);
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>(QStringLiteral("jiecheng1"))->setText(QStringLiteral("9000"));
    auto* run = window.findChild<controls::xpcmdbutton*>(QStringLiteral("jiechengrun"));
    auto* result = window.findChild<QPlainTextEdit*>(QStringLiteral("jiecheng3"));
    for (auto _ : state) {
        state.PauseTiming();
        result->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::mouseClick(run, Qt::LeftButton);
        result->repaint();
        benchmark::DoNotOptimize(result->document()->characterCount());
    }
}
BENCHMARK(BM_Factorial9000InTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

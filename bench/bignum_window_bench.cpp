// 9000! in the big-number window, from the click on "=" to the result shown; a result of a
// million digits from the end of the run to the box painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "bignum/frmlarge.h"
#include "bignum/resultbox.h"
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
    auto* result = window.findChild<bignum::ResultBox*>(QStringLiteral("jiecheng3"));
    for (auto _ : state) {
        state.PauseTiming();
        result->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::mouseClick(run, Qt::LeftButton);
        result->repaint();
        benchmark::DoNotOptimize(result->toPlainText().size());
    }
}
BENCHMARK(BM_Factorial9000InTheWindow)->Unit(benchmark::kMillisecond);

void BM_MillionDigitResultShown(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    bignum::frmlarge window(scripted.services);
    window.show();
    QApplication::processEvents();
    auto* result = window.findChild<bignum::ResultBox*>(QStringLiteral("cheng3"));
    std::u16string digits(1'000'000, u'7');
    for (auto _ : state) {
        state.PauseTiming();
        result->clear();
        QApplication::processEvents();
        std::u16string run = digits;  // what a run hands over
        state.ResumeTiming();
        result->setPlainText(QString(reinterpret_cast<const QChar*>(run.data()),
                                     static_cast<qsizetype>(run.size())));
        result->repaint();
    }
}
BENCHMARK(BM_MillionDigitResultShown)->Unit(benchmark::kMillisecond);

}  // namespace

// 9000! and a power of a million digits in the big-number window, from the click on "=" to the
// result shown, and a result of a million digits from the end of the run to the box painted.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "bignum/bignumberwindow.h"
#include "bignum/resultbox.h"
#include "controls/skinnedpushbutton.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;

// One timed click on a run button, from an empty result box to the result painted.
void ClickAndShow(benchmark::State& state, controls::SkinnedPushButton* run,
                  bignum::ResultBox* result) {
    state.PauseTiming();
    result->clear();
    QApplication::processEvents();
    state.ResumeTiming();
    QTest::mouseClick(run, Qt::LeftButton);
    result->repaint();
}

void BM_Factorial9000InTheWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    bignum::BigNumberWindow window(scripted.services);
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>(QStringLiteral("jiecheng1"))->setText(QStringLiteral("9000"));
    auto* run = window.findChild<controls::SkinnedPushButton*>(QStringLiteral("jiechengrun"));
    auto* result = window.findChild<bignum::ResultBox*>(QStringLiteral("jiecheng3"));
    for (auto _ : state) {
        ClickAndShow(state, run, result);
        benchmark::DoNotOptimize(result->toPlainText().size());
    }
}
BENCHMARK(BM_Factorial9000InTheWindow)->Unit(benchmark::kMillisecond);

// The process's peak resident memory in bytes.
double Peak() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// A power of a million digits (a 31-digit base to the 32767th), from the click on "=" to the
// result box painted; how much the process's peak memory grew in the first run, per digit.
void BM_MillionDigitPowerInTheWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    bignum::BigNumberWindow window(scripted.services);
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>(QStringLiteral("chengfang1"))
        ->setText(QString(31, QLatin1Char('9')));
    window.findChild<QLineEdit*>(QStringLiteral("chengfang2"))->setText(QStringLiteral("32767"));
    auto* run = window.findChild<controls::SkinnedPushButton*>(QStringLiteral("chengfangrun"));
    auto* result = window.findChild<bignum::ResultBox*>(QStringLiteral("chengfang4"));
    QApplication::processEvents();
    // The benchmark calls this function more than once; the first run's growth is the one.
    static double perDigit = -1;
    const double before = Peak();
    for (auto _ : state) {
        ClickAndShow(state, run, result);
        if (perDigit < 0) {
            perDigit = (Peak() - before) / static_cast<double>(result->toPlainText().size());
        }
    }
    state.counters["peak_bytes_per_digit"] = perDigit;
    state.counters["digits"] = static_cast<double>(result->toPlainText().size());
}
BENCHMARK(BM_MillionDigitPowerInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The run's end to the result box painted: handing over a million digits (or 32.8 million, a
// 1000-digit base to the 32767th) and painting them; and a repaint of the box holding 32.8
// million.
void BM_ResultShown(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    bignum::BigNumberWindow window(scripted.services);
    window.show();
    QApplication::processEvents();
    auto* result = window.findChild<bignum::ResultBox*>(QStringLiteral("cheng3"));
    const std::u16string digits(static_cast<std::size_t>(state.range(0)), u'7');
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
BENCHMARK(BM_ResultShown)->Arg(1'000'000)->Arg(32'800'000)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    bignum::BigNumberWindow window(scripted.services);
    window.show();
    QApplication::processEvents();
    auto* result = window.findChild<bignum::ResultBox*>(QStringLiteral("chengfang4"));
    result->setPlainText(QString(32'800'000, QLatin1Char('7')));
    for (auto _ : state)
        result->repaint();
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

}  // namespace

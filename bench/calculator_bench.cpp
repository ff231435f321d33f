// Creating and showing the calculator window, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "calculator/form1.h"
#include "platform/dialogs.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;

void BM_CreateAndShowForm1(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages(scripted.dialogs);
    calculator::CalculatorRegisters registers;
    Evaluator evaluator(messages, nullptr);
    AngleUnit angleUnit = AngleUnit::Radians;
    for (auto _ : state) {
        calculator::Form1 window(
            {scripted.services, evaluator, registers, angleUnit, messages, nullptr});
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_CreateAndShowForm1)->Unit(benchmark::kMillisecond);

}  // namespace

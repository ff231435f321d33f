// Creating and showing the calculator window, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "calculator/calculatorwindow.h"
#include "platform/dialogs.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;

void BM_CreateAndShowCalculatorWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages(scripted.dialogs);
    calculator::CalculatorRegisters registers;
    Evaluator evaluator(messages, nullptr);
    AngleUnit angleUnit = AngleUnit::Radians;
    for (auto _ : state) {
        calculator::CalculatorWindow window(
            {scripted.services, evaluator, registers, angleUnit, messages, nullptr});
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_CreateAndShowCalculatorWindow)->Unit(benchmark::kMillisecond);

}  // namespace

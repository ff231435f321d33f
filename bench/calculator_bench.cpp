// Creating and showing the calculator window, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "calculator/form1.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"

namespace {

using namespace quorvane;

void BM_CreateAndShowForm1(benchmark::State& state) {
    platform::ScriptedDialogs dialogs;
    platform::MemoryClipboard clipboard;
    platform::RecordingDesktop desktop;
    platform::QtPrinter printer;
    platform::Services services{dialogs, clipboard, desktop, printer, QString()};
    platform::DialogMessageSink messages(dialogs);
    calculator::CalculatorRegisters registers;
    Evaluator evaluator(messages, nullptr);
    for (auto _ : state) {
        calculator::Form1 window({services, evaluator, registers, messages, nullptr});
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_CreateAndShowForm1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

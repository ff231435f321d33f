// The converter window with the shipped table: one conversion of a typed expression, and opening
// the window until it is shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include "controls/expressionentry.h"
#include "converter/converterwindow.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;

class NoMessages final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view) override {}
};

converter::CoverFiles ShippedTable() {
    // No user copy: the table shipped beside the benchmark is read.
    return {QString(), QCoreApplication::applicationDirPath() + QStringLiteral("/cover.ini")};
}

// "2*3" typed in 长度, 英寸 to 厘米, then "计 算": the evaluation, the product, the input box
// rewritten to "6" and coloured, the value shown. Typing the input again is not timed.
void BM_ConversionInTheWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    NoMessages sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    converter::ConverterWindow window(scripted.services, evaluator, ShippedTable());
    window.show();
    QApplication::processEvents();
    window.findChild<QComboBox*>(QStringLiteral("Comstyle"))->setCurrentIndex(1);
    window.findChild<QListWidget*>(QStringLiteral("comfrom"))->setCurrentRow(10);
    window.findChild<QListWidget*>(QStringLiteral("comto"))->setCurrentRow(3);
    auto* entry = window.findChild<controls::ExpressionEntry*>(QStringLiteral("txtstring"));
    for (auto _ : state) {
        state.PauseTiming();
        entry->setText(QStringLiteral("2*3"));
        state.ResumeTiming();
        window.Convert();
    }
    if (entry->text() != QStringLiteral("6")) state.SkipWithError("unexpected conversion");
}
BENCHMARK(BM_ConversionInTheWindow)->Unit(benchmark::kMicrosecond);

// The same conversion without a window: the rule alone.
void BM_ConversionRuleAlone(benchmark::State& state) {
    NoMessages sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    const converter::ConversionRule rule =
        converter::ConversionRule::Ratio(u"39.37007874015748", u"100");
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.Convert(evaluator, u"2*3"));
}
BENCHMARK(BM_ConversionRuleAlone)->Unit(benchmark::kMicrosecond);

// From construction to the window shown with the shipped table loaded.
void BM_OpenTheWindow(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    NoMessages sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    for (auto _ : state) {
        converter::ConverterWindow window(scripted.services, evaluator, ShippedTable());
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_OpenTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

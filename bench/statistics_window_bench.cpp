// The statistics window: 10,000 numbers pasted as a spreadsheet column, then "智能提取" and
// "计 算" clicked, until the seven result lines are shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <random>

#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/scriptedplatform.h"
#include "statistics/statisticswindow.h"

namespace {

using namespace quorvane;

QString Column(int rows) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> cents(0, 99999);
    QString column = QStringLiteral("测量值\r\n");
    for (int i = 0; i < rows; ++i) {
        const int value = cents(random);
        column += QStringLiteral("%1.%2\r\n").arg(value / 100).arg(value % 100, 2, 10, QChar(u'0'));
    }
    return column;
}

void BM_PastedColumnComputed(benchmark::State& state) {
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages(scripted.dialogs);
    Evaluator evaluator(messages, [] { return AngleUnit::Radians; });
    statistics::StatisticsWindow window(scripted.services, evaluator);
    window.show();
    QApplication::processEvents();
    scripted.clipboard.SetText(Column(static_cast<int>(state.range(0))));
    auto* take = window.findChild<controls::SkinnedPushButton*>(QStringLiteral("wisegetdata"));
    auto* compute = window.findChild<controls::SkinnedPushButton*>(QStringLiteral("btnrun"));
    auto* data = window.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* results = window.findChild<QListWidget*>(QStringLiteral("List2"));
    for (auto _ : state) {
        state.PauseTiming();
        data->clear();
        results->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::mouseClick(take, Qt::LeftButton);
        QTest::mouseClick(compute, Qt::LeftButton);
        data->repaint();
        results->repaint();
        benchmark::DoNotOptimize(results->count());
    }
    if (results->count() != 7) state.SkipWithError("the seven lines were not shown");
}
BENCHMARK(BM_PastedColumnComputed)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

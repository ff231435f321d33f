// The calculation history with 10,000 entries (the limit) in a database on disk: "=" in the
// calculator with and without the history, the append alone, opening the "杂项功能" window to
// its first paint (with the database open and as its first use), and a search typed into it to the
// list repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "calculator/calculatorwindow.h"
#include "calculator/session.h"
#include "controls/expressionentry.h"
#include "history/historystore.h"
#include "history/historywindow.h"
#include "platform/dialogs.h"
#include "platform/scriptedplatform.h"

namespace {

using namespace quorvane;
using calculator::Base;
using calculator::Mode;

const QString kExpression = QStringLiteral("sin(0.5)*2^10+ln(7)");

// Beside the benchmark program, on the disk the build is on, as the data folder would be.
struct FullHistory {
    FullHistory() {
        for (int i = 0; i < history::kEntryLimit; ++i) {
            store.Append(QStringLiteral("sin(%1)*2^%2+ln(7)").arg(i).arg(i % 31),
                         QString::number(i * 0.37, 'g', 15), Mode::Expression, Base::Decimal);
        }
    }
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages{scripted.dialogs};
    QTemporaryDir folder{QCoreApplication::applicationDirPath() +
                         QStringLiteral("/history-bench-XXXXXX")};
    history::HistoryStore store{folder.path(), messages};
};

void Equals(benchmark::State& state, calculator::CalculationLog* log) {
    platform::ScriptedPlatform scripted;
    platform::DialogMessageSink messages(scripted.dialogs);
    AngleUnit angleUnit = AngleUnit::Radians;
    calculator::CalculatorSession session(messages, angleUnit);
    calculator::CalculatorWindow window({scripted.services, session.evaluator(),
                                         session.registers(), angleUnit, messages, nullptr, log});
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window.entry()->setText(kExpression);
        state.ResumeTiming();
        window.ClickEquals();
    }
    if (!scripted.dialogs.messages().isEmpty()) state.SkipWithError("a message was shown");
}

void BM_EqualsWithoutHistory(benchmark::State& state) {
    Equals(state, nullptr);
}
BENCHMARK(BM_EqualsWithoutHistory)->Unit(benchmark::kMicrosecond);

void BM_EqualsWith10000Entries(benchmark::State& state) {
    FullHistory history;
    Equals(state, &history.store);
}
BENCHMARK(BM_EqualsWith10000Entries)->Unit(benchmark::kMicrosecond);

void BM_AppendTo10000Entries(benchmark::State& state) {
    FullHistory history;
    for (auto _ : state)
        history.store.Append(kExpression, QStringLiteral("1025.88553224"), Mode::Expression,
                             Base::Decimal);
    if (history.store.Entries().size() != history::kEntryLimit) state.SkipWithError("not full");
}
BENCHMARK(BM_AppendTo10000Entries)->Unit(benchmark::kMicrosecond);

// The part of the opening that reads the entries from the database.
void BM_ReadAll10000Entries(benchmark::State& state) {
    FullHistory history;
    for (auto _ : state)
        benchmark::DoNotOptimize(history.store.Entries().size());
}
BENCHMARK(BM_ReadAll10000Entries)->Unit(benchmark::kMillisecond);

void BM_OpenWindowWith10000Entries(benchmark::State& state) {
    FullHistory history;
    history.store.enabled();  // the database is open, as after the first "="
    for (auto _ : state) {
        history::HistoryWindow window(history.scripted.services, history.store, {});
        window.show();
        QApplication::processEvents();
        window.repaint();
        benchmark::DoNotOptimize(window.isVisible());
        state.PauseTiming();
        window.close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowWith10000Entries)->Unit(benchmark::kMillisecond);

// The same when the window is the history's first use in the run: the database is opened and
// checked first.
void BM_OpenWindowAsFirstUse(benchmark::State& state) {
    FullHistory history;
    for (auto _ : state) {
        state.PauseTiming();
        auto store =
            std::make_unique<history::HistoryStore>(history.folder.path(), history.messages);
        state.ResumeTiming();
        history::HistoryWindow window(history.scripted.services, *store, {});
        window.show();
        QApplication::processEvents();
        window.repaint();
        benchmark::DoNotOptimize(window.isVisible());
        state.PauseTiming();
        window.close();
        QApplication::processEvents();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowAsFirstUse)->Unit(benchmark::kMillisecond);

// A search typed as one change of the box, to the list repainted: "ln(7)" matches every entry,
// "^17+" one in 31, "x" none.
void BM_SearchOver10000Entries(benchmark::State& state) {
    static const QString kSearches[] = {QStringLiteral("ln(7)"), QStringLiteral("^17+"),
                                        QStringLiteral("x")};
    FullHistory history;
    history::HistoryWindow window(history.scripted.services, history.store, {});
    window.show();
    QApplication::processEvents();
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("historySearch"));
    auto* list = window.findChild<QTableView*>(QStringLiteral("historyList"));
    const QString& text = kSearches[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        search->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        search->setText(text);
        list->viewport()->repaint();
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_SearchOver10000Entries)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// libFuzzer target: the history database as any bytes a damaged disk or another program may
// leave at its name. Whatever the file holds, the store either has a history it can write (the
// file as it was, or a new one after setting it aside) and keeps what is appended next, or one
// it can only read (a newer version's), or it has turned itself off; it says so at most once,
// and exactly once when it cannot write.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "history/historystore.h"

namespace {

class CountingSink final : public quorvane::MessageSink {
  public:
    void ShowMessage(std::u16string_view) override { ++shown; }
    int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    // In memory where the system has such a folder: the store syncs every commit to its disk.
    const QString memory = QStringLiteral("/dev/shm");
    const QTemporaryDir folder((QDir(memory).exists() ? memory : QDir::tempPath()) +
                               QStringLiteral("/quorvane-history-fuzz-XXXXXX"));
    {
        QFile file(QDir(folder.path()).filePath(history::kDatabaseName));
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    CountingSink messages;
    history::HistoryStore store(folder.path(), messages);
    for (const history::Entry& entry : store.Entries(QStringLiteral("1")))
        (void)entry.expression.size();
    store.Append(QStringLiteral("1+1"), QStringLiteral("2"), calculator::Mode::Expression,
                 calculator::Base::Decimal);
    if (messages.shown > 1 || (!store.writable() && messages.shown != 1)) std::abort();
    if (store.writable() && store.EarlierExpression(0) != QStringLiteral("1+1")) std::abort();
    return 0;
}

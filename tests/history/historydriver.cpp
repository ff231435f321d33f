// One running copy of the history for the store's tests, which start several at once:
//   history_driver FOLDER append START_MS COUNT LABEL   appends COUNT entries "LABEL<i>" from
//                                                         START_MS (ms since 1970) on
//   history_driver FOLDER list [SEARCH]                   the expressions, newest first
// The store's messages go to standard error, one a line.
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

#include "history/historystore.h"

namespace {

class ErrorSink final : public quorvane::MessageSink {
  public:
    void ShowMessage(std::u16string_view text) override {
        const QByteArray line =
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3) return 2;
    ErrorSink messages;
    quorvane::history::HistoryStore store(args[1], messages);
    if (args[2] == QLatin1String("append") && args.size() == 6) {
        const qint64 start = args[3].toLongLong();
        while (QDateTime::currentMSecsSinceEpoch() < start)
            QThread::usleep(200);
        const int count = args[4].toInt();
        for (int i = 0; i < count; ++i)
            store.Append(args[5] + QString::number(i), QString::number(i),
                         quorvane::calculator::Mode::Expression,
                         quorvane::calculator::Base::Decimal);
        return 0;
    }
    if (args[2] == QLatin1String("list")) {
        for (const auto& entry : store.Entries(args.size() > 3 ? args[3] : QString()))
            std::printf("%s\n", entry.expression.toUtf8().constData());
        return 0;
    }
    return 2;
}

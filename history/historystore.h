#pragma once

// The calculation history: every evaluation the calculator shows, kept in an SQLite database
// in the per-user data folder so it outlives the program, and the table of constants beside it
// in the "杂项功能" window. Several running copies share the one database.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "calculator/calculationlog.h"
#include "engine/messagesink.h"

namespace quorvane::history {

inline constexpr int kEntryLimit = 10000;
inline const QString kDatabaseName = QStringLiteral("history.sqlite");

struct Entry {
    std::int64_t id = 0;
    QString expression;
    QString result;
    // Milliseconds since 1970 (UTC).
    std::int64_t time = 0;
};

// The database is opened on first use, so the program starts without it. A damaged database is
// renamed aside and a new one started; a folder that cannot be written turns the history off
// until the program is started again. Either says so once through the sink (the app's message
// box); the calculator never fails because of the history. Qt Core and Qt SQL only.
class HistoryStore final : public calculator::CalculationLog {
  public:
    HistoryStore(QString folder, MessageSink& messages);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The per-user data folder (QStandardPaths' AppDataLocation).
    static QString DefaultFolder();

    void Append(const QString& expression, const QString& result, calculator::Mode mode,
                calculator::Base base) override;
    std::optional<QString> EarlierExpression(int back) override;

    // Newest first; with a search text, those whose expression or result holds it literally
    // (letters in any case); only those older than the entry `before` (by id), at most `limit`
    // of them (all when negative).
    std::vector<Entry> Entries(const QString& search = {},
                               std::int64_t before = std::numeric_limits<std::int64_t>::max(),
                               int limit = -1);
    bool Remove(std::span<const std::int64_t> ids);
    bool Clear();

    // Changes whenever an entry was appended or removed, here or by another running copy.
    std::int64_t Revision();

    // False once the history is off (or before it could be opened).
    bool enabled();
    QString path() const;

  private:
    bool Open();
    bool OpenDatabase();
    void CloseDatabase();
    bool SetAside();
    // Turns the history off after a failed statement, with the one message.
    void Fail();
    void TurnOff(const QString& message);
    void ShowMessage(const QString& message);
    bool Run(QSqlQuery& query);

    QString folder_;
    QString connection_;
    MessageSink& messages_;
    enum class State { Closed, Open, Off } state_ = State::Closed;
    QSqlDatabase database_;
    std::unique_ptr<QSqlQuery> insert_, trim_, recall_;
    std::int64_t ownChanges_ = 0;
};

// "yyyy-MM-dd HH:mm:ss" in local time.
QString TimeText(std::int64_t time);

}  // namespace quorvane::history

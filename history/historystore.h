#pragma once

// The calculation history: every evaluation the calculator shows, kept in an SQLite database
// in the per-user data folder so it outlives the program, and the table of constants beside it
// in the "杂项功能" window. Several running copies share the one database.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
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
    // The exact form shown beside the result ("2√2"); empty when there was none.
    QString exact;
};

// The database is opened on first use, so the program starts without it. Copies starting at
// once make its schema in one transaction; an older schema is brought up to date in place. A
// damaged database is renamed aside and a new one started. A file that cannot be written (read
// only, a full disk, a newer version's) is still read: its entries are shown and searched, new
// ones are not kept. A folder where nothing can be opened turns the history off until the
// program is started again. Each says so once through the sink (the app's message box); the
// calculator never fails because of the history. Qt Core and Qt SQL only.
class HistoryStore final : public calculator::CalculationLog {
  public:
    HistoryStore(QString folder, MessageSink& messages);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The per-user data folder (QStandardPaths' AppDataLocation).
    static QString DefaultFolder();

    void Append(const QString& expression, const QString& result, calculator::Mode mode,
                calculator::Base base, const QString& exact = QString()) override;
    std::optional<QString> EarlierExpression(int back) override;

    // Newest first; with a search text, those whose expression or result holds it literally
    // (letters in any case, by Unicode's case folding); only those older than the entry `before`
    // (by id), at most `limit` of them (all when negative).
    std::vector<Entry> Entries(const QString& search = {},
                               std::int64_t before = std::numeric_limits<std::int64_t>::max(),
                               int limit = -1);
    bool Remove(std::span<const std::int64_t> ids);
    bool Clear();

    // Changes whenever an entry was appended or removed, here or by another running copy.
    std::int64_t Revision();

    // False once the history is off (or before it could be opened).
    bool enabled();
    // Whether new entries are kept: enabled, and the file can be written.
    bool writable();
    QString path() const;

  private:
    enum class Opening { Opened, Damaged, Failed };
    // What the file holds: nothing yet, our table at an older, this or a newer version, or
    // something else.
    enum class Schema { Empty, Older, Current, Newer, Foreign };
    // A change made in one write transaction: false with the failure in `error`.
    using Change = std::function<bool(QSqlQuery& query, QSqlError& error)>;

    bool Open();
    // Read-only, and `unchanging` as SQLite's immutable file (no log, no locks).
    Opening OpenDatabase(bool readOnly, bool unchanging = false);
    static std::optional<Schema> ReadSchema(QSqlQuery& query);
    // ReadSchema outside a transaction of our own.
    static std::optional<Schema> ReadSchemaAtOnce(QSqlQuery& query);
    // Whether the table has the exact forms' column (an older file opened read-only has not).
    static bool HasExactColumn(QSqlQuery& query);
    static bool MakeCurrent(QSqlQuery& query, Schema schema);
    // Runs a change; a failure other than damage leaves the store read-only, with the message.
    bool Write(const Change& change);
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
    enum class State { Closed, Open, ReadOnly, Off } state_ = State::Closed;
    bool hasTable_ = false;
    // Whether the table has the exact forms' column (an older file opened read-only has not).
    bool hasExact_ = false;
    bool busy_ = false;  // the last opening failed because another copy held the file
    QSqlDatabase database_;
    std::unique_ptr<QSqlQuery> insert_, trim_, recall_;
    std::int64_t ownChanges_ = 0;
};

// "yyyy-MM-dd HH:mm:ss" in local time.
QString TimeText(std::int64_t time);

}  // namespace quorvane::history

#include "history/historystore.h"

#include <array>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include "history/historytext.h"

namespace quorvane::history {

namespace {

const QString kOffMessage =
    QStringLiteral("无法写入历史记录（数据文件夹只读、已满或无法打开），本次运行不再记录历史。");
const QString kSetAsideMessage =
    QStringLiteral("历史记录文件已损坏，已改名为“%1”，从现在起重新记录。");
const QString kReadOnlyMessage = QStringLiteral(
    "历史记录无法写入（文件只读或磁盘已满）：已有的记录仍可查看和搜索，新的计算不再记录。");
const QString kNewerMessage =
    QStringLiteral("历史记录文件来自更新的版本：已有的记录可以查看和搜索，新的计算不再记录。");

constexpr int kSchemaVersion = 2;

// The steps from one version to the next, each run with the check in one transaction; a file
// of an older version is brought up to date in place, never set aside.
struct Migration {
    int version;                            // the version the step makes
    std::array<const char*, 4> statements;  // unused ones null
};
constexpr std::array<Migration, 1> kMigrations{{
    // The exact form beside an expression's result.
    {2,
     {"ALTER TABLE entries ADD COLUMN exact TEXT NOT NULL DEFAULT ''", nullptr, nullptr, nullptr}},
}};
// As SQLite keeps it in sqlite_master.
const QString kTableStatement = QStringLiteral(
    "CREATE TABLE entries(id INTEGER PRIMARY KEY, expression TEXT NOT NULL, result TEXT NOT NULL, "
    "mode INTEGER NOT NULL, base INTEGER NOT NULL, time INTEGER NOT NULL)");
// Row numbers beyond this would soon leave SQLite to choose them at random, out of order.
constexpr qint64 kLargestId = qint64(1) << 62;

// SQLite's primary result codes that mean the file is no database of ours.
bool IsDamage(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */);
}

bool IsBusy(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 5 /* SQLITE_BUSY */ || code == 6 /* SQLITE_LOCKED */);
}

// A null text would be bound as SQL NULL.
QString NotNull(const QString& text) {
    return text.isNull() ? QString::fromLatin1("") : text;
}

// Failures of the place rather than of the file's content: busy, locked, out of memory, read-only,
// input/output, full, cannot open, no permission. Anything else while the file is only read
// (an unsupported format, a malformed schema) means the file is no history we can use.
bool IsEnvironmentFailure(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    switch (code) {
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 13:
        case 14:
            return true;
        default:
            return !ok;
    }
}

}  // namespace

HistoryStore::HistoryStore(QString folder, MessageSink& messages)
    : folder_(std::move(folder)),
      connection_(
          QStringLiteral("quorvane-history-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)),
      messages_(messages) {}

HistoryStore::~HistoryStore() {
    CloseDatabase();
}

QString HistoryStore::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString HistoryStore::path() const {
    return QDir(folder_).filePath(kDatabaseName);
}

bool HistoryStore::enabled() {
    return Open();
}

bool HistoryStore::writable() {
    return Open() && state_ == State::Open;
}

bool HistoryStore::Open() {
    if (state_ != State::Closed) return state_ != State::Off;
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) {
        TurnOff(kOffMessage);
        return false;
    }
    Opening opened = OpenDatabase(false);
    // SQLite answers "busy" without waiting where waiting could deadlock (a copy turning on the
    // write-ahead log while another reads): such a start is tried again, not taken as read-only.
    for (int attempt = 0; opened == Opening::Failed && busy_ && attempt < 100; ++attempt) {
        QThread::msleep(20);
        opened = OpenDatabase(false);
    }
    if (opened == Opening::Damaged) {
        // Damaged: renamed aside, then one fresh start.
        if (!SetAside()) return false;
        opened = OpenDatabase(false);
    }
    if (opened == Opening::Failed && QFileInfo(path()).isFile()) {
        // A file that cannot be written (read-only, a full disk) is still read. Reading a
        // write-ahead log needs its index file, which a read-only folder may not let SQLite make;
        // without a log to read the file alone is all there is.
        const QFileInfo log(path() + QLatin1String("-wal"));
        if (OpenDatabase(true) == Opening::Opened ||
            (!(log.exists() && log.size() > 0) && OpenDatabase(true, true) == Opening::Opened)) {
            ShowMessage(kReadOnlyMessage);
            return true;
        }
    }
    if (opened == Opening::Opened) return true;
    if (state_ != State::Off) TurnOff(kOffMessage);
    return false;
}

HistoryStore::Opening HistoryStore::OpenDatabase(bool readOnly, bool unchanging) {
    database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    // Another running copy may be writing or making the file: wait for it rather than lose the
    // entry.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (unchanging) {
        options += QStringLiteral(";QSQLITE_OPEN_URI");
        database_.setDatabaseName(QUrl::fromLocalFile(path()).toString(QUrl::FullyEncoded) +
                                  QStringLiteral("?immutable=1"));
    } else {
        database_.setDatabaseName(path());
    }
    database_.setConnectOptions(options);
    busy_ = false;
    const auto failed = [this](const QSqlError& error, bool checking) {
        const bool damaged = checking ? !IsEnvironmentFailure(error) : IsDamage(error);
        busy_ = IsBusy(error);
        CloseDatabase();
        return damaged ? Opening::Damaged : Opening::Failed;
    };
    if (!database_.open()) return failed(database_.lastError(), false);
    QSqlQuery query(database_);
    // Checked before anything is written, so a file that is not ours is set aside untouched.
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) return failed(query.lastError(), true);
    if (!(query.next() && query.value(0).toString() == QLatin1String("ok"))) {
        CloseDatabase();
        return Opening::Damaged;
    }
    query.finish();
    // A file that is not ours is set aside untouched: looked at before anything is written.
    if (ReadSchemaAtOnce(query) == Schema::Foreign) {
        CloseDatabase();
        return Opening::Damaged;
    }
    if (!readOnly) {
        // Write-ahead logging lets readers and one writer of several copies work at once; each
        // commit is on the disk before "=" returns, so even a crash of the machine loses at most
        // the entry being written. Set before the schema, outside its transaction.
        for (const QString& statement :
             {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
              QStringLiteral("BEGIN IMMEDIATE")}) {
            if (!query.exec(statement)) return failed(query.lastError(), false);
        }
    }
    // Looked at again inside the write lock, and made current in the same transaction: a copy
    // starting at the same moment has either made the whole schema and its version, or nothing.
    const std::optional<Schema> schema = readOnly ? ReadSchemaAtOnce(query) : ReadSchema(query);
    bool ready = schema.has_value() && *schema != Schema::Foreign;
    if (ready && !readOnly) ready = MakeCurrent(query, *schema);
    if (!readOnly) {
        if (ready) ready = query.exec(QStringLiteral("COMMIT"));
        if (!ready) {
            const QSqlError error = query.lastError();
            query.exec(QStringLiteral("ROLLBACK"));
            if (schema == Schema::Foreign) {
                CloseDatabase();
                return Opening::Damaged;
            }
            return failed(error, false);
        }
    } else if (!ready) {
        CloseDatabase();
        return schema == Schema::Foreign ? Opening::Damaged : Opening::Failed;
    }
    query.finish();
    hasTable_ = !readOnly || schema != Schema::Empty;
    hasExact_ = hasTable_ && HasExactColumn(query);
    if (hasTable_) {
        recall_ = std::make_unique<QSqlQuery>(database_);
        recall_->prepare(QStringLiteral(
            "SELECT expression FROM entries WHERE mode = 0 ORDER BY id DESC LIMIT 1 OFFSET ?"));
    }
    // A file a newer version made is read as far as this one knows it; its rows are left alone.
    if (readOnly || schema == Schema::Newer) {
        state_ = State::ReadOnly;
        if (!readOnly) ShowMessage(kNewerMessage);
        return Opening::Opened;
    }
    insert_ = std::make_unique<QSqlQuery>(database_);
    insert_->prepare(
        QStringLiteral("INSERT INTO entries(expression, result, mode, base, time, exact) VALUES(?, "
                       "?, ?, ?, ?, ?)"));
    // The newest kEntryLimit stay; the rowid order is the order of appending.
    trim_ = std::make_unique<QSqlQuery>(database_);
    trim_->prepare(QStringLiteral("DELETE FROM entries WHERE id <= (SELECT id FROM entries "
                                  "ORDER BY id DESC LIMIT 1 OFFSET %1)")
                       .arg(kEntryLimit));
    state_ = State::Open;
    return Opening::Opened;
}

std::optional<HistoryStore::Schema> HistoryStore::ReadSchema(QSqlQuery& query) {
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return std::nullopt;
    const int version = query.value(0).toInt();
    if (!query.exec(QStringLiteral("SELECT count(*), max(name), max(sql) FROM sqlite_master")) ||
        !query.next())
        return std::nullopt;
    const int objects = query.value(0).toInt();
    const QString name = query.value(1).toString(), table = query.value(2).toString();
    if (objects == 0) return version == 0 ? Schema::Empty : Schema::Foreign;
    if (objects != 1 || name != QLatin1String("entries")) return Schema::Foreign;
    // Version 0 with our table exactly: made by a copy that set no version after it.
    if (version == 0) return table == kTableStatement ? Schema::Older : Schema::Foreign;
    if (version < 0) return Schema::Foreign;
    // Every version keeps the first one's columns as it wrote them and adds its own after them
    // (SQLite writes an added column into the statement before its closing bracket).
    const QString opening = kTableStatement.chopped(1);
    if (!table.startsWith(opening) || (table != kTableStatement && table[opening.size()] != u','))
        return Schema::Foreign;
    if (!query.exec(QStringLiteral("SELECT max(id) FROM entries")) || !query.next())
        return std::nullopt;
    if (query.value(0).toLongLong() > kLargestId) return Schema::Foreign;
    query.finish();
    if (version > kSchemaVersion) return Schema::Newer;
    return version == kSchemaVersion ? Schema::Current : Schema::Older;
}

bool HistoryStore::HasExactColumn(QSqlQuery& query) {
    bool found = false;
    if (!query.exec(QStringLiteral("PRAGMA table_info(entries)"))) return false;
    while (query.next())
        found = found || query.value(1).toString() == QLatin1String("exact");
    query.finish();
    return found;
}

std::optional<HistoryStore::Schema> HistoryStore::ReadSchemaAtOnce(QSqlQuery& query) {
    // In one read transaction, so the version and the table come from the same moment: read one
    // by one, a copy making the file in between would show its new table beside version 0.
    if (!query.exec(QStringLiteral("BEGIN"))) return std::nullopt;
    const std::optional<Schema> schema = ReadSchema(query);
    query.finish();
    query.exec(QStringLiteral("ROLLBACK"));
    return schema;
}

bool HistoryStore::MakeCurrent(QSqlQuery& query, Schema schema) {
    if (schema == Schema::Current || schema == Schema::Newer) return true;
    int version = 1;
    if (schema == Schema::Empty) {
        // The first version's table, then every step after it, as an older file gets them.
        if (!query.exec(kTableStatement)) return false;
    } else if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()) {
        version = std::max(1, query.value(0).toInt());
        query.finish();
    } else {
        return false;
    }
    // Each later version's steps, in order, in the same transaction as the check.
    for (const Migration& step : kMigrations) {
        if (step.version <= version) continue;
        for (const char* statement : step.statements) {
            if (statement && !query.exec(QString::fromLatin1(statement))) return false;
        }
    }
    return query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
}

void HistoryStore::CloseDatabase() {
    insert_.reset();
    trim_.reset();
    recall_.reset();
    if (database_.isValid()) database_.close();
    database_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
    if (state_ == State::Open || state_ == State::ReadOnly) state_ = State::Closed;
    hasTable_ = false;
}

bool HistoryStore::SetAside() {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString aside = path() + QStringLiteral(".damaged-") + stamp;
    if (!QFile::rename(path(), aside)) {
        TurnOff(kOffMessage);
        return false;
    }
    // The log and index of the damaged file belong to it, not to the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = path() + QLatin1String(suffix);
        if (QFile::exists(side)) QFile::rename(side, aside + QLatin1String(suffix));
    }
    ShowMessage(kSetAsideMessage.arg(QDir::toNativeSeparators(aside)));
    return true;
}

void HistoryStore::TurnOff(const QString& message) {
    CloseDatabase();
    state_ = State::Off;
    ShowMessage(message);
}

void HistoryStore::ShowMessage(const QString& message) {
    messages_.ShowMessage({reinterpret_cast<const char16_t*>(message.utf16()),
                           static_cast<std::size_t>(message.size())});
}

void HistoryStore::Fail() {
    TurnOff(kOffMessage);
}

bool HistoryStore::Run(QSqlQuery& query) {
    if (query.exec()) return true;
    Fail();
    return false;
}

bool HistoryStore::Write(const Change& change) {
    if (!Open() || state_ != State::Open) return false;
    QSqlQuery query(database_);
    QSqlError error;
    // The write lock is taken at once, so a busy second copy is waited for here, not found
    // half-way through.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error = query.lastError();
    } else if (change(query, error)) {
        if (query.exec(QStringLiteral("COMMIT"))) {
            ++ownChanges_;
            return true;
        }
        error = query.lastError();
    }
    query.exec(QStringLiteral("ROLLBACK"));
    if (IsDamage(error)) {
        Fail();
        return false;
    }
    // The disk is full or the file became read-only: what is there stays readable, nothing is
    // set aside, and the change is not made, said once.
    insert_.reset();
    trim_.reset();
    state_ = State::ReadOnly;
    ShowMessage(kReadOnlyMessage);
    return false;
}

void HistoryStore::Append(const QString& expression, const QString& result, calculator::Mode mode,
                          calculator::Base base, const QString& exact) {
    Write([&](QSqlQuery&, QSqlError& error) {
        insert_->addBindValue(NotNull(expression));
        insert_->addBindValue(NotNull(result));
        insert_->addBindValue(mode == calculator::Mode::Normal ? 1 : 0);
        insert_->addBindValue(static_cast<int>(base));
        insert_->addBindValue(QDateTime::currentMSecsSinceEpoch());
        insert_->addBindValue(NotNull(exact));
        for (QSqlQuery* statement : {insert_.get(), trim_.get()}) {
            if (statement->exec()) continue;
            error = statement->lastError();
            return false;
        }
        return true;
    });
}

std::int64_t HistoryStore::Revision() {
    if (!Open()) return -1;
    // SQLite's data version moves with the commits of other connections only.
    QSqlQuery query(database_);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) return -1;
    return (query.value(0).toLongLong() << 32) + ownChanges_;
}

std::optional<QString> HistoryStore::EarlierExpression(int back) {
    if (back < 0 || !Open() || !hasTable_) return std::nullopt;
    recall_->addBindValue(back);
    if (!Run(*recall_)) return std::nullopt;
    std::optional<QString> expression;
    if (recall_->next()) expression = recall_->value(0).toString();
    recall_->finish();
    return expression;
}

std::vector<Entry> HistoryStore::Entries(const QString& search, std::int64_t before, int limit) {
    std::vector<Entry> entries;
    if (!Open() || !hasTable_ || limit == 0) return entries;
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    // Letters match in any case by Unicode's folding (ä finds Ä), which SQLite's LIKE does for
    // ASCII only: the rows are folded here, at most kEntryLimit of them.
    const QString folded = search.toCaseFolded();
    query.prepare(
        QStringLiteral("SELECT id, expression, result, time, %1 FROM entries WHERE id < ? "
                       "ORDER BY id DESC LIMIT ?")
            .arg(hasExact_ ? QStringLiteral("exact") : QStringLiteral("''")));
    query.addBindValue(static_cast<qlonglong>(before));
    query.addBindValue(search.isEmpty() ? limit : -1);
    if (!Run(query)) return entries;
    if (limit > 0) entries.reserve(static_cast<std::size_t>(limit));
    while (query.next()) {
        Entry entry{query.value(0).toLongLong(), query.value(1).toString(),
                    query.value(2).toString(), query.value(3).toLongLong(),
                    query.value(4).toString()};
        if (!folded.isEmpty() && !entry.expression.toCaseFolded().contains(folded) &&
            !entry.result.toCaseFolded().contains(folded))
            continue;
        entries.push_back(std::move(entry));
        if (limit > 0 && static_cast<int>(entries.size()) == limit) break;
    }
    return entries;
}

bool HistoryStore::Remove(std::span<const std::int64_t> ids) {
    return Write([&](QSqlQuery&, QSqlError& error) {
        QSqlQuery remove(database_);
        remove.prepare(QStringLiteral("DELETE FROM entries WHERE id = ?"));
        for (std::int64_t id : ids) {
            remove.addBindValue(static_cast<qlonglong>(id));
            if (remove.exec()) continue;
            error = remove.lastError();
            return false;
        }
        return true;
    });
}

bool HistoryStore::Clear() {
    return Write([](QSqlQuery& query, QSqlError& error) {
        if (query.exec(QStringLiteral("DELETE FROM entries"))) return true;
        error = query.lastError();
        return false;
    });
}

QString TimeText(std::int64_t time) {
    return QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace quorvane::history

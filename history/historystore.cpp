#include "history/historystore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QStandardPaths>
#include <QVariant>

#include "history/historytext.h"

namespace quorvane::history {

namespace {

const QString kOffMessage =
    QStringLiteral("无法写入历史记录（数据文件夹只读、已满或无法打开），本次运行不再记录历史。");
const QString kSetAsideMessage =
    QStringLiteral("历史记录文件已损坏，已改名为“%1”，从现在起重新记录。");

constexpr int kSchemaVersion = 1;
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

bool HistoryStore::Open() {
    if (state_ != State::Closed) return state_ == State::Open;
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) {
        TurnOff(kOffMessage);
        return false;
    }
    if (OpenDatabase()) return true;
    if (state_ == State::Off) return false;
    // Damaged: renamed aside, then one fresh start.
    if (!SetAside()) return false;
    if (OpenDatabase()) return true;
    if (state_ != State::Off) TurnOff(kOffMessage);
    return false;
}

// True when open; false with the state still Closed when the file is damaged, Off otherwise.
bool HistoryStore::OpenDatabase() {
    database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    database_.setDatabaseName(path());
    // Another running copy may be writing: wait for it rather than lose the entry.
    database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!database_.open()) {
        const bool damaged = IsDamage(database_.lastError());
        CloseDatabase();
        if (!damaged) TurnOff(kOffMessage);
        return false;
    }
    QSqlQuery query(database_);
    bool damaged = false;
    bool checking = true;
    auto run = [&](const QString& statement) {
        if (query.exec(statement)) return true;
        damaged = checking ? !IsEnvironmentFailure(query.lastError()) : IsDamage(query.lastError());
        return false;
    };
    // Checked before anything is written, so a file that is not ours is set aside untouched.
    bool ready = run(QStringLiteral("PRAGMA quick_check"));
    if (ready && !(query.next() && query.value(0).toString() == QLatin1String("ok"))) {
        damaged = true;
        ready = false;
    }
    if (ready) {
        // Another version, or tables without our version mark, are no history of ours.
        ready = run(QStringLiteral("PRAGMA user_version")) && query.next();
        const int version = ready ? query.value(0).toInt() : -1;
        // Ours: nothing in the file but our one table, written as we write it.
        ready = ready && run(QStringLiteral("SELECT count(*), max(sql) FROM sqlite_master")) &&
                query.next();
        const int objects = ready ? query.value(0).toInt() : -1;
        const QString table = ready ? query.value(1).toString() : QString();
        if (ready && version == 0) {
            if (objects != 0) damaged = true;
        } else if (ready && version == kSchemaVersion) {
            if (objects != 1 || table != kTableStatement) damaged = true;
            ready = ready && !damaged && run(QStringLiteral("SELECT max(id) FROM entries")) &&
                    query.next();
            if (ready && query.value(0).toLongLong() > kLargestId) damaged = true;
        } else if (ready) {
            damaged = true;
        }
        ready = ready && !damaged;
    }
    checking = false;
    // Write-ahead logging lets readers and one writer of several copies work at once; each
    // commit is on the disk before "=" returns, so even a crash of the machine loses at most the
    // entry being written.
    ready = ready && run(QStringLiteral("PRAGMA journal_mode=WAL")) &&
            run(QStringLiteral("PRAGMA synchronous=FULL")) &&
            run(QString(kTableStatement).insert(13, QLatin1String("IF NOT EXISTS "))) &&
            run(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    query.finish();
    if (!ready) {
        CloseDatabase();
        if (!damaged) TurnOff(kOffMessage);
        return false;
    }

    insert_ = std::make_unique<QSqlQuery>(database_);
    insert_->prepare(QStringLiteral(
        "INSERT INTO entries(expression, result, mode, base, time) VALUES(?, ?, ?, ?, ?)"));
    // The newest kEntryLimit stay; the rowid order is the order of appending.
    trim_ = std::make_unique<QSqlQuery>(database_);
    trim_->prepare(QStringLiteral("DELETE FROM entries WHERE id <= (SELECT id FROM entries "
                                  "ORDER BY id DESC LIMIT 1 OFFSET %1)")
                       .arg(kEntryLimit));
    recall_ = std::make_unique<QSqlQuery>(database_);
    recall_->prepare(QStringLiteral(
        "SELECT expression FROM entries WHERE mode = 0 ORDER BY id DESC LIMIT 1 OFFSET ?"));
    state_ = State::Open;
    return true;
}

void HistoryStore::CloseDatabase() {
    insert_.reset();
    trim_.reset();
    recall_.reset();
    if (database_.isValid()) database_.close();
    database_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
    if (state_ == State::Open) state_ = State::Closed;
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

void HistoryStore::Append(const QString& expression, const QString& result, calculator::Mode mode,
                          calculator::Base base) {
    if (!Open()) return;
    QSqlQuery begin(database_);
    // The write lock is taken at once, so a busy second copy is waited for here, not found
    // half-way through.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Fail();
    insert_->addBindValue(NotNull(expression));
    insert_->addBindValue(NotNull(result));
    insert_->addBindValue(mode == calculator::Mode::Normal ? 1 : 0);
    insert_->addBindValue(static_cast<int>(base));
    insert_->addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!Run(*insert_) || !Run(*trim_)) return;
    if (!begin.exec(QStringLiteral("COMMIT"))) return Fail();
    ++ownChanges_;
}

std::int64_t HistoryStore::Revision() {
    if (!Open()) return -1;
    // SQLite's data version moves with the commits of other connections only.
    QSqlQuery query(database_);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) return -1;
    return (query.value(0).toLongLong() << 32) + ownChanges_;
}

std::optional<QString> HistoryStore::EarlierExpression(int back) {
    if (back < 0 || !Open()) return std::nullopt;
    recall_->addBindValue(back);
    if (!Run(*recall_)) return std::nullopt;
    std::optional<QString> expression;
    if (recall_->next()) expression = recall_->value(0).toString();
    recall_->finish();
    return expression;
}

std::vector<Entry> HistoryStore::Entries(const QString& search, std::int64_t before, int limit) {
    std::vector<Entry> entries;
    if (!Open()) return entries;
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    // Two fixed statements: the search text is only ever a bound value.
    if (search.isEmpty()) {
        query.prepare(
            QStringLiteral("SELECT id, expression, result, time FROM entries WHERE id < ? "
                           "ORDER BY id DESC LIMIT ?"));
        query.addBindValue(static_cast<qlonglong>(before));
    } else {
        query.prepare(QStringLiteral(
            "SELECT id, expression, result, time FROM entries WHERE id < ? AND (expression LIKE ? "
            "ESCAPE '\\' OR result LIKE ? ESCAPE '\\') ORDER BY id DESC LIMIT ?"));
        const QString pattern = QString::fromStdU16String(ContainsPattern(search.toStdU16String()));
        query.addBindValue(static_cast<qlonglong>(before));
        query.addBindValue(pattern);
        query.addBindValue(pattern);
    }
    query.addBindValue(limit);
    if (!Run(query)) return entries;
    if (limit > 0) entries.reserve(static_cast<std::size_t>(limit));
    while (query.next()) {
        entries.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                           query.value(2).toString(), query.value(3).toLongLong()});
    }
    return entries;
}

bool HistoryStore::Remove(std::span<const std::int64_t> ids) {
    if (!Open()) return false;
    QSqlQuery begin(database_);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        Fail();
        return false;
    }
    QSqlQuery remove(database_);
    remove.prepare(QStringLiteral("DELETE FROM entries WHERE id = ?"));
    for (std::int64_t id : ids) {
        remove.addBindValue(static_cast<qlonglong>(id));
        if (!Run(remove)) return false;
    }
    if (!begin.exec(QStringLiteral("COMMIT"))) {
        Fail();
        return false;
    }
    ++ownChanges_;
    return true;
}

bool HistoryStore::Clear() {
    if (!Open()) return false;
    QSqlQuery clear(database_);
    clear.prepare(QStringLiteral("DELETE FROM entries"));
    if (!Run(clear)) return false;
    ++ownChanges_;
    return true;
}

QString TimeText(std::int64_t time) {
    return QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace quorvane::history

// The history store with Qt's SQLite driver on a temporary folder: entries kept across
// openings, two connections appending at once, the 10,000 limit, a damaged database set aside,
// a folder that cannot be written, literal searches folding case; copies of the program
// starting together, a read-only file and a full disk, through a driver started as processes.
#include "history/historystore.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <thread>

#include "platform/scripteddialogs.h"
#include "tests/support/process.h"

namespace quorvane::history {
namespace {

using calculator::Base;
using calculator::Mode;

class HistoryStoreTest : public ::testing::Test {
  protected:
    HistoryStoreTest() {
        dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }

    QStringList Expressions(const QString& search = {}) {
        QStringList expressions;
        for (const Entry& entry : store->Entries(search))
            expressions << entry.expression;
        return expressions;
    }
    QStringList Messages() {
        QStringList shown = dialogs.messages();
        dialogs.takeShown();
        return shown;
    }
    void WriteDatabaseFile(const QByteArray& bytes) {
        QFile file(folder.filePath(kDatabaseName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A database made by something else at our file's name.
    void MakeForeignDatabase(const QString& statement) {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
            other.setDatabaseName(folder.filePath(kDatabaseName));
            ASSERT_TRUE(other.open());
            ASSERT_TRUE(QSqlQuery(other).exec(statement));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    }
    QStringList SetAside() const {
        return QDir(folder.path())
            .entryList({kDatabaseName + QStringLiteral(".damaged-*")}, QDir::Files);
    }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    platform::DialogMessageSink messages{dialogs};
    std::unique_ptr<HistoryStore> store = std::make_unique<HistoryStore>(folder.path(), messages);
};

TEST_F(HistoryStoreTest, EntriesOutliveTheStoreNewestFirst) {
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << "opened before use";
    store->Append(QStringLiteral("1+2"), QStringLiteral("3"), Mode::Expression, Base::Decimal);
    store->Append(QStringLiteral("FF+1"), QStringLiteral("100"), Mode::Normal, Base::Hexadecimal);
    store->Append(QStringLiteral("sin30"), QStringLiteral("0.5"), Mode::Expression, Base::Decimal);
    store = std::make_unique<HistoryStore>(folder.path(), messages);

    const std::vector<Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].expression, QStringLiteral("sin30"));
    EXPECT_EQ(entries[0].result, QStringLiteral("0.5"));
    EXPECT_EQ(entries[1].result, QStringLiteral("100"));
    EXPECT_GT(entries[0].time, 0);
    // Recall steps through the expressions typed in expression mode only.
    EXPECT_EQ(store->EarlierExpression(0), QStringLiteral("sin30"));
    EXPECT_EQ(store->EarlierExpression(1), QStringLiteral("1+2"));
    EXPECT_EQ(store->EarlierExpression(2), std::nullopt);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(HistoryStoreTest, TwoConnectionsAppendingAtOnceLoseNothing) {
    constexpr int kEach = 300;
    store->Append(QStringLiteral("0"), QStringLiteral("0"), Mode::Expression, Base::Decimal);
    auto append = [this](const QString& who) {
        platform::ScriptedDialogs quiet;
        quiet.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        platform::DialogMessageSink sink(quiet);
        HistoryStore copy(folder.path(), sink);
        for (int i = 0; i < kEach; ++i)
            copy.Append(who + QString::number(i), QString::number(i), Mode::Expression,
                        Base::Decimal);
        EXPECT_TRUE(quiet.messages().isEmpty());
    };
    std::thread first(append, QStringLiteral("a"));
    std::thread second(append, QStringLiteral("b"));
    // This connection reads meanwhile, as the window of a third copy would.
    for (int i = 0; i < 20; ++i)
        store->Entries(QStringLiteral("a"));
    first.join();
    second.join();
    const QStringList all = Expressions();
    EXPECT_EQ(all.size(), 2 * kEach + 1);
    EXPECT_EQ(Expressions(QStringLiteral("a")).size(), kEach);
    EXPECT_TRUE(all.contains(QStringLiteral("b%1").arg(kEach - 1)));
}

TEST_F(HistoryStoreTest, TheOldestGoBeyondTenThousand) {
    for (int i = 0; i < kEntryLimit + 5; ++i)
        store->Append(QString::number(i), QString::number(i), Mode::Expression, Base::Decimal);
    const std::vector<Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEntryLimit));
    EXPECT_EQ(entries.front().expression, QString::number(kEntryLimit + 4));
    EXPECT_EQ(entries.back().expression, QStringLiteral("5"));
}

TEST_F(HistoryStoreTest, ADamagedDatabaseIsSetAsideOnceAndANewOneStarted) {
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database", [this] { WriteDatabaseFile(QByteArray(4096, 'x')); }},
        {"a table of another shape",
         [this] { MakeForeignDatabase(QStringLiteral("CREATE TABLE entries(x)")); }},
        {"our version mark on a table whose id is no row number",
         [this] {
             MakeForeignDatabase(QStringLiteral(
                 "CREATE TABLE entries(id INT PRIMARY KEY, expression TEXT NOT NULL, result TEXT "
                 "NOT NULL, mode INTEGER NOT NULL, base INTEGER NOT NULL, time INTEGER NOT NULL)"));
             MakeForeignDatabase(QStringLiteral("PRAGMA user_version=1"));
         }},
        {"a later version",
         [this] { MakeForeignDatabase(QStringLiteral("PRAGMA user_version=9")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.reset();
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
        c.damage();
        const QByteArray damaged = [&] {
            QFile file(folder.filePath(kDatabaseName));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        store = std::make_unique<HistoryStore>(folder.path(), messages);
        store->Append(QStringLiteral("1+1"), QStringLiteral("2"), Mode::Expression, Base::Decimal);
        store->Append(QStringLiteral("2+2"), QStringLiteral("4"), Mode::Expression, Base::Decimal);

        const QStringList aside = SetAside();
        ASSERT_EQ(aside.size(), 1);
        QFile kept(folder.filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
        const QStringList shown = Messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("历史记录文件已损坏")))
            << shown[0].toStdString();
        EXPECT_EQ(Expressions(), QStringList({QStringLiteral("2+2"), QStringLiteral("1+1")}));
    }
}

TEST_F(HistoryStoreTest, AFolderThatCannotBeWrittenTurnsTheHistoryOffWithOneMessage) {
    const struct {
        const char* name;
        std::function<QString(const QTemporaryDir&)> folder;
    } cases[] = {
        {"the folder is a file",
         [](const QTemporaryDir& dir) {
             QFile file(dir.filePath(QStringLiteral("plain")));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return dir.filePath(QStringLiteral("plain/Quorvane"));
         }},
        {"the database is a folder",
         [](const QTemporaryDir& dir) {
             EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/") + kDatabaseName));
             return dir.filePath(QStringLiteral("data"));
         }},
        {"no data folder", [](const QTemporaryDir&) { return QString(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        HistoryStore off(c.folder(scratch), messages);
        off.Append(QStringLiteral("1+1"), QStringLiteral("2"), Mode::Expression, Base::Decimal);
        off.Append(QStringLiteral("2+2"), QStringLiteral("4"), Mode::Expression, Base::Decimal);
        EXPECT_FALSE(off.enabled());
        EXPECT_EQ(off.EarlierExpression(0), std::nullopt);
        EXPECT_TRUE(off.Entries().empty());
        const QStringList shown = Messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("无法写入历史记录")));
    }
}

TEST_F(HistoryStoreTest, SearchesFindQuotesAndWildcardsLiterally) {
    const char* entries[][2] = {
        {"1+1", "2"},  {"a_b", "x"},   {"100%", "1"},        {"it's", "q"},
        {"c\\d", "z"}, {"\"q\"", "w"}, {"ABC", "Not found"}, {"aXb", "y"},
    };
    for (const auto& [expression, result] : entries)
        store->Append(QString::fromUtf8(expression), QString::fromUtf8(result), Mode::Expression,
                      Base::Decimal);
    const struct {
        const char* search;
        QStringList found;
    } searches[] = {
        {"%", {"100%"}},    {"_", {"a_b"}},         {"'", {"it's"}}, {"\\", {"c\\d"}},
        {"\"", {"\"q\""}},  {"1", {"100%", "1+1"}},  // in the expression or the result
        {"abc", {"ABC"}},                            // letters in any case
        {"found", {"ABC"}}, {"' OR 1=1 --", {}},    {"a%b", {}},
    };
    for (const auto& s : searches)
        EXPECT_EQ(Expressions(QString::fromUtf8(s.search)), s.found) << s.search;
}

TEST_F(HistoryStoreTest, RemoveAndClear) {
    for (const char* expression : {"1", "2", "3", "4"})
        store->Append(QString::fromLatin1(expression), QString(), Mode::Expression, Base::Decimal);
    const std::vector<Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    const std::int64_t chosen[] = {entries[0].id, entries[2].id};
    EXPECT_TRUE(store->Remove(chosen));
    EXPECT_EQ(Expressions(), QStringList({QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_TRUE(store->Clear());
    EXPECT_TRUE(Expressions().isEmpty());
    store->Append(QStringLiteral("5"), QString(), Mode::Expression, Base::Decimal);
    EXPECT_EQ(Expressions(), QStringList{QStringLiteral("5")});
}

// Copies of the program (the driver) starting at the same moment on a database that does not
// exist yet: every entry of every copy is kept, none set aside, nothing said.
TEST_F(HistoryStoreTest, CopiesStartingTogetherOnANewDatabaseKeepEveryEntry) {
    constexpr int kEach = 25;
    for (const int copies : {2, 4, 2, 4}) {
        SCOPED_TRACE(copies);
        QTemporaryDir fresh;
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 300;
        std::vector<testing::ProcessResult> runs(static_cast<std::size_t>(copies));
        std::vector<std::thread> threads;
        for (int copy = 0; copy < copies; ++copy) {
            const std::string label = QStringLiteral("c%1-").arg(copy).toStdString();
            threads.emplace_back([&, copy, label] {
                runs[static_cast<std::size_t>(copy)] = testing::RunProcess(
                    QUORVANE_HISTORY_DRIVER, {fresh.path().toStdString(), "append",
                                              std::to_string(start), std::to_string(kEach), label});
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (const testing::ProcessResult& run : runs) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.err, "");
        }
        const auto list =
            testing::RunProcess(QUORVANE_HISTORY_DRIVER, {fresh.path().toStdString(), "list"});
        EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), copies * kEach);
        EXPECT_EQ(QDir(fresh.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files),
                  QStringList());
    }
}

// A file nobody may write (checked as an ordinary user when the tests run as root): its entries
// are shown and searched, the new one is not kept, one message says so.
TEST_F(HistoryStoreTest, AReadOnlyFileIsShownAndSearchedButNotWritten) {
    store->Append(QStringLiteral("Ärger+1"), QStringLiteral("2"), Mode::Expression, Base::Decimal);
    store->Append(QStringLiteral("3*3"), QStringLiteral("9"), Mode::Expression, Base::Decimal);
    store.reset();
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(folder.filePath(kDatabaseName),
                          QFileDevice::ReadOwner | QFileDevice::ReadOther);
    testing::ProcessStreams nobody;
    nobody.user = 65534;
    const std::string path = folder.path().toStdString();
    const auto append =
        testing::RunProcess(QUORVANE_HISTORY_DRIVER, {path, "append", "0", "2", "new"}, nobody);
    EXPECT_EQ(append.exitCode, 0);
    EXPECT_EQ(append.err,
              "历史记录无法写入（文件只读或磁盘已满）：已有的记录仍可查看和搜索，新的计算不再记录。"
              "\n");
    EXPECT_EQ(testing::RunProcess(QUORVANE_HISTORY_DRIVER, {path, "list"}, nobody).out,
              "3*3\nÄrger+1\n");
    EXPECT_EQ(testing::RunProcess(QUORVANE_HISTORY_DRIVER, {path, "list", "ärger"}, nobody).out,
              "Ärger+1\n");
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A full disk, as a limit on the size of every file written: the appends that do not fit fail
// with one message, the entries before stay readable, nothing is set aside.
TEST_F(HistoryStoreTest, AFullDiskKeepsTheEntriesAndSaysSoOnce) {
    for (int i = 0; i < 5; ++i)
        store->Append(QStringLiteral("early%1").arg(i), QStringLiteral("1"), Mode::Expression,
                      Base::Decimal);
    store.reset();
    testing::ProcessStreams full;
    full.fileSizeLimit = 48 * 1024;
    const std::string path = folder.path().toStdString();
    const auto append =
        testing::RunProcess(QUORVANE_HISTORY_DRIVER, {path, "append", "0", "400", "late"}, full);
    EXPECT_EQ(append.exitCode, 0);
    EXPECT_EQ(append.err,
              "历史记录无法写入（文件只读或磁盘已满）：已有的记录仍可查看和搜索，新的计算不再记录。"
              "\n");
    EXPECT_TRUE(SetAside().isEmpty());
    // With room again, every entry written before the disk filled is there.
    store = std::make_unique<HistoryStore>(folder.path(), messages);
    const QStringList all = Expressions();
    EXPECT_TRUE(all.contains(QStringLiteral("early0")));
    EXPECT_TRUE(all.contains(QStringLiteral("late0")));
    EXPECT_LT(all.size(), 405);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(HistoryStoreTest, SearchFoldsTheCaseOfEveryLetter) {
    for (const char* expression : {"ÄÖ+1", "ΣΙΓΜΑ", "plain", "Straße"})
        store->Append(QString::fromUtf8(expression), QStringLiteral("0"), Mode::Expression,
                      Base::Decimal);
    EXPECT_EQ(Expressions(QString::fromUtf8("äö")), QStringList{QString::fromUtf8("ÄÖ+1")});
    EXPECT_EQ(Expressions(QString::fromUtf8("σιγμα")), QStringList{QString::fromUtf8("ΣΙΓΜΑ")});
    EXPECT_EQ(Expressions(QString::fromUtf8("STRAẞE")), QStringList{QString::fromUtf8("Straße")});
    EXPECT_EQ(Expressions(QStringLiteral("PLAIN")), QStringList{QStringLiteral("plain")});
}

// Version 0 holding exactly our table (a copy that stopped before its version mark) is ours; a
// newer version's file is read, not written, and not set aside.
TEST_F(HistoryStoreTest, OurTableAtVersionZeroIsOursAndANewerVersionIsOnlyRead) {
    MakeForeignDatabase(QStringLiteral(
        "CREATE TABLE entries(id INTEGER PRIMARY KEY, expression TEXT NOT NULL, result TEXT NOT "
        "NULL, mode INTEGER NOT NULL, base INTEGER NOT NULL, time INTEGER NOT NULL)"));
    MakeForeignDatabase(QStringLiteral(
        "INSERT INTO entries(expression, result, mode, base, time) VALUES('kept', '1', 0, 10, 0)"));
    store->Append(QStringLiteral("next"), QStringLiteral("2"), Mode::Expression, Base::Decimal);
    EXPECT_EQ(Expressions(), QStringList({QStringLiteral("next"), QStringLiteral("kept")}));
    EXPECT_TRUE(SetAside().isEmpty());
    EXPECT_TRUE(Messages().isEmpty());

    store.reset();
    MakeForeignDatabase(QStringLiteral("ALTER TABLE entries ADD COLUMN later TEXT"));
    MakeForeignDatabase(QStringLiteral("PRAGMA user_version=7"));
    store = std::make_unique<HistoryStore>(folder.path(), messages);
    store->Append(QStringLiteral("lost"), QStringLiteral("3"), Mode::Expression, Base::Decimal);
    EXPECT_EQ(Expressions(), QStringList({QStringLiteral("next"), QStringLiteral("kept")}));
    EXPECT_FALSE(store->writable());
    EXPECT_TRUE(SetAside().isEmpty());
    const QStringList shown = Messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("历史记录文件来自更新的版本")));
}

// Version 2 keeps the exact form shown beside a result; a version-1 file is brought up to it in
// place, its entries kept.
TEST_F(HistoryStoreTest, TheExactFormIsKeptAndAVersionOneFileIsUpgradedInPlace) {
    store->Append(QStringLiteral("8x1/2"), QStringLiteral("2.82842712474619"), Mode::Expression,
                  Base::Decimal, QStringLiteral("2√2"));
    store->Append(QStringLiteral("1+2"), QStringLiteral("3"), Mode::Expression, Base::Decimal);
    std::vector<Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].exact, QString());
    EXPECT_EQ(entries[1].exact, QStringLiteral("2√2"));

    store.reset();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(folder.filePath(kDatabaseName + suffix));
    MakeForeignDatabase(QStringLiteral(
        "CREATE TABLE entries(id INTEGER PRIMARY KEY, expression TEXT NOT NULL, result TEXT NOT "
        "NULL, mode INTEGER NOT NULL, base INTEGER NOT NULL, time INTEGER NOT NULL)"));
    MakeForeignDatabase(QStringLiteral(
        "INSERT INTO entries(expression, result, mode, base, time) VALUES('old', '1', 0, 10, 0)"));
    MakeForeignDatabase(QStringLiteral("PRAGMA user_version=1"));
    store = std::make_unique<HistoryStore>(folder.path(), messages);
    store->Append(QStringLiteral("1/3*3"), QStringLiteral("0.999999999999999"), Mode::Expression,
                  Base::Decimal, QStringLiteral("1"));
    entries = store->Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].exact, QStringLiteral("1"));
    EXPECT_EQ(entries[1].expression, QStringLiteral("old"));
    EXPECT_EQ(entries[1].exact, QString());
    EXPECT_TRUE(SetAside().isEmpty());
    EXPECT_TRUE(Messages().isEmpty());
}

}  // namespace
}  // namespace quorvane::history

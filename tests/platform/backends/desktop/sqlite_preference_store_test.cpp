#include "platform/backends/desktop/sqlite_preference_store.h"
#include "platform/backends/headless/recording_log_sink.h"
#include "platform/prefs/preference_store_contract.h"
#include "platform/report/child_process.h"
#include "platform/report/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

using test_support::ChildResult;
using test_support::ReadFile;
using test_support::RunInChild;
using test_support::TempFolder;
using test_support::WriteFile;

// A log that prints nothing and remembers everything.
struct QuietLog {
    QuietLog() {
        Log.SetConsole(nullptr, false);
        // The log is given the address of Messages, so a QuietLog must not be copied or moved.
        Log.AddSink(&Messages);
    }
    platform::Log Log;
    RecordingLogSink Messages;
};

// Works on the file directly through SQLite, without the store, to prepare contents that the store
// itself would not write. A failed ASSERT here leaves only this helper, not the test that called
// it.
void ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Stays null when the statement succeeds, hence the check before printing it. Freeing null is
    // allowed.
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Fits the SQLite store to the shared contract tests, with a folder and a log of its own for each
// instance.
class SqliteStoreUnderTest final : public test_support::StoreUnderTest {
public:
    ~SqliteStoreUnderTest() override {
        // Closing can still write and log, so the store must be gone before the messages are
        // counted.
        _store.reset();
        // Ordinary use never has anything to complain about.
        EXPECT_EQ(_log.Messages.Count(LogLevel::Warning), 0u);
        EXPECT_EQ(_log.Messages.Count(LogLevel::Error), 0u);
    }
    IPreferenceStore& Store() override {
        // Opened on first use, and again after Reopen has cleared the pointer.
        if (!_store)
            _store = std::make_unique<SqlitePreferenceStore>(_folder.File("prefs.db"), _log.Log);
        return *_store;
    }
    IPreferenceStore& Reopen() override {
        // The old store must be closed before the new one opens the same file. Assigning a new
        // store straight to the pointer would build the second while the first was still open.
        _store.reset();
        return Store();
    }

private:
    TempFolder _folder;
    QuietLog _log;
    // Declared last and therefore destroyed first, while the log it refers to and the folder still
    // exist.
    std::unique_ptr<SqlitePreferenceStore> _store;
};

// The contract is given this function and not a store, so a test can make a fresh one in an empty
// folder.
std::unique_ptr<test_support::StoreUnderTest> MakeSqliteStore() {
    return std::make_unique<SqliteStoreUnderTest>();
}

} // namespace

namespace test_support {
INSTANTIATE_TEST_SUITE_P(Sqlite, PreferenceStoreContract, ::testing::Values(&MakeSqliteStore), StoreName);
} // namespace test_support

namespace {

// Opens stores on _path as it is at the moment of the call, so a test may point _path elsewhere
// first. Stores opened one after another share _log, and their messages add up until it is
// cleared.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        return std::make_unique<SqlitePreferenceStore>(_path, _log.Log);
    }
    std::size_t Warnings() const { return _log.Messages.Count(LogLevel::Warning); }
    std::size_t Errors() const { return _log.Messages.Count(LogLevel::Error); }

    TempFolder _folder;
    // Built from _folder, which must therefore be declared above it.
    std::string _path = _folder.File("prefs.db");
    QuietLog _log;
};

TEST_F(SqlitePreferenceStoreTest, OpeningCreatesTheFoldersAndTheFile) {
    _path = _folder.File("a/b/c/prefs.db");
    auto store = OpenStore();
    EXPECT_TRUE(fs::is_regular_file(_path));
    EXPECT_TRUE(store->IsBackedByFile());
    EXPECT_EQ(Warnings() + Errors(), 0u);
}

TEST_F(SqlitePreferenceStoreTest, TheFileIsOnePlainTableOfKeysAndIntegers) {
    {
        // The block closes the store before the file is read with plain SQLite. The key with a
        // quote in it must come back unchanged.
        auto store = OpenStore();
        store->SetInt("best", 1200);
        store->SetInt("it's", -4);
        store->Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // typeof shows how SQLite really stored the value: a number kept as text would read the same
    // but give "text".
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value, typeof(value) FROM prefs ORDER BY key", -1, &rows,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // SQLite's text pointers hold only until the next step, so they are copied into a string
        // here.
        seen.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "=" +
                       std::to_string(sqlite3_column_int(rows, 1)) + ":" +
                       reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
    }
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(seen, (std::vector<std::string>{"best=1200:integer", "it's=-4:integer"}));
}

// How the process ends after setting "coins" = 7, and whether the value must be there afterwards.
struct EndingCase {
    const char* Name;
    bool Save;
    bool RunDestructor;
    bool Kill; // SIGKILL; otherwise _exit, which runs no destructors either
    // True exactly where the case saves or runs the destructor: either one alone must be enough to
    // write the value.
    bool Kept;
};

TEST_F(SqlitePreferenceStoreTest, SavedValuesSurviveTheProcessBeingKilled) {
    const EndingCase cases[] = {
        {"save then SIGKILL", true, false, true, true},      {"save then _exit", true, false, false, true},
        {"destructor then _exit", false, true, false, true}, {"no save, SIGKILL", false, false, true, false},
        {"no save, _exit", false, false, false, false},
    };
    for (const EndingCase& c : cases) {
        // Otherwise the 7 saved by an earlier case would be found in the cases that expect
        // nothing.
        fs::remove(_path);
        const ChildResult child = RunInChild([&] {
            QuietLog log;
            auto* store = new SqlitePreferenceStore(_path, log.Log); // deleted only when asked
            store->SetInt("coins", 7);
            if (c.Save)
                store->Save();
            if (c.RunDestructor)
                delete store;
            if (c.Kill)
                raise(SIGKILL);
            // Reached only in the cases without SIGKILL. An exit code of 3 means the store logged
            // an error.
            return log.Messages.Count(LogLevel::Error) == 0 ? 0 : 3; // then _exit, no destructors
        });
        if (c.Kill) {
            EXPECT_TRUE(child.Killed) << c.Name;
        } else {
            EXPECT_TRUE(child.Exited && child.ExitCode == 0) << c.Name << " exit " << child.ExitCode;
        }
        auto store = OpenStore();
        // The default of -1 tells a missing key from a stored 7.
        EXPECT_EQ(store->GetInt("coins", -1), c.Kept ? 7 : -1) << c.Name;
    }
    EXPECT_EQ(Warnings() + Errors(), 0u);
}

// Every row of the file as "key=value,...", read past any store (which would take the file).
std::string StoredRows(const std::string& path) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* all = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &all, nullptr);
        while (all != nullptr && sqlite3_step(all) == SQLITE_ROW)
            rows += std::string(rows.empty() ? "" : ",") +
                    reinterpret_cast<const char*>(sqlite3_column_text(all, 0)) + "=" +
                    std::to_string(sqlite3_column_int64(all, 1));
        sqlite3_finalize(all);
    }
    sqlite3_close(db);
    return rows;
}

// Writes a real store with enough rows to span several pages, then overwrites its second page.
void WriteDamagedStore(const std::string& path) {
    std::string sql =
        "BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";
    for (int i = 0; i < 400; ++i)
        sql += "INSERT INTO prefs VALUES ('key number " + std::to_string(i) + " padded out', " +
               std::to_string(i) + ");";
    ExecSql(path, sql + "COMMIT;"); // one commit: one sync, not 400
    std::string bytes = ReadFile(path);
    // Makes sure the second 4096-byte page exists before it is overwritten. The first page with
    // the SQLite header is left whole, so the file still looks like a database from its start.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    for (std::size_t i = 4096; i < 2u * 4096u; ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteFile(path, bytes);
}

// "prefs.db.corrupt-YYYYMMDD-HHMMSS", perhaps with "-N" after it.
bool IsAsideName(const std::string& name) {
    const std::string prefix = "prefs.db.corrupt-";
    if (name.rfind(prefix, 0) != 0)
        return false;
    const std::string rest = name.substr(prefix.size());
    // True if count characters from position from are digits. The length is checked first, so a
    // short name is refused and never read past its end.
    auto digits = [&](std::size_t from, std::size_t count) {
        if (rest.size() < from + count)
            return false;
        for (std::size_t i = from; i < from + count; ++i) {
            if (rest[i] < '0' || rest[i] > '9')
                return false;
        }
        return true;
    };
    // Eight digits, a dash at position 8 and six digits from position 9 make 15 characters.
    if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6))
        return false;
    // Either nothing follows or a dash and at least one digit: "-2" makes the length 17 and one
    // digit is checked at 16. A dash alone, length 16, is refused.
    return rest.size() == 15 || (rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16));
}

// Make puts a file at the given path that the store must refuse to use as its own.
struct CorruptCase {
    const char* Name;
    std::function<void(const std::string& path)> Make;
};

TEST_F(SqlitePreferenceStoreTest, UnreadableStoresAreMovedAsideAndTheStoreStartsEmpty) {
    const CorruptCase cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::string bytes(8192, '\0');
             // A fixed pattern, the same on every run: it starts 17, 148 and so on, which is not
             // how an SQLite file begins.
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>((i * 131 + 17) % 251);
             WriteFile(path, bytes);
         }},
        {"text file",
         [](const std::string& path) {
             WriteFile(path, "coins=7\nlevel=3\n");
         }},
        {"damaged pages", WriteDamagedStore},
        {"wrong columns",
         [](const std::string& path) {
             // A sound database with a table of the right name, so only a look at its columns can
             // show that it is not a preference store.
             ExecSql(path,
                     "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('coins', 1.5);");
         }},
        {"another program's database",
         [](const std::string& path) {
             ExecSql(path, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);");
         }},
        {"garbage with a leftover journal",
         [](const std::string& path) {
             // SQLite looks for a file named like the database plus "-journal" and may roll it
             // back into whatever database has that name, so the leftover must not stay beside the
             // new file.
             WriteFile(path, std::string(4096, 'x'));
             WriteFile(path + "-journal", std::string(512, 'j'));
         }},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        _path = folder.File("prefs.db");
        c.Make(_path);
        // Read before the store is opened, because opening moves the file away.
        const std::string original = ReadFile(_path);
        // The log is shared by the cases, so the counts below would otherwise include earlier
        // ones.
        _log.Messages.Clear();

        {
            auto store = OpenStore();
            EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Warning, _path), 1u);
            EXPECT_EQ(Errors(), 0u);
            const std::string aside = store->SetAsidePath();
            EXPECT_TRUE(IsAsideName(fs::path(aside).filename().string())) << aside;
            EXPECT_EQ(ReadFile(aside), original);         // kept, byte for byte
            EXPECT_FALSE(fs::exists(_path + "-journal")); // nothing of the old file is played into the new

            EXPECT_TRUE(store->IsBackedByFile());
            EXPECT_FALSE(store->HasKey("coins"));
            EXPECT_FALSE(store->HasKey("key number 1 padded out"));
            store->SetInt("coins", 11);
            store->Save();
        }
        _log.Messages.Clear();
        // The first store was closed at the end of the block. This one finds a good file, so it
        // sets nothing aside and has nothing to log: SetAsidePath tells about its own opening
        // only.
        auto reopened = OpenStore();
        EXPECT_EQ(reopened->GetInt("coins", -1), 11);
        EXPECT_TRUE(reopened->SetAsidePath().empty());
        EXPECT_EQ(Warnings() + Errors(), 0u);
    }
}

TEST_F(SqlitePreferenceStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    WriteFile(_path, "first garbage");
    // The temporary store is closed at the end of this statement, before the next line writes over
    // the file. The two openings can fall in the same second, so the time in the name is not
    // enough to keep the copies apart.
    const std::string first = OpenStore()->SetAsidePath();
    WriteFile(_path, "second garbage");
    const std::string second = OpenStore()->SetAsidePath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "first garbage");
    EXPECT_EQ(ReadFile(second), "second garbage");
}

TEST_F(SqlitePreferenceStoreTest, EntriesThatAreNotInt32AreLeftOutWithAWarning) {
    // An INTEGER column still keeps 'abc' as text and 2.5 as a real number, and 10000000000 is
    // above the int32 limit of 2147483647. The three share one warning, and the file stays in
    // place because its table is right.
    ExecSql(_path,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('good', 5), ('text', 'abc'), ('huge', 10000000000), ('real', 2.5);");
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("good"), 5);
    for (const char* key : {"text", "huge", "real"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Warning, _path), 1u);
    EXPECT_TRUE(store->SetAsidePath().empty());
}

TEST_F(SqlitePreferenceStoreTest, AnUncreatableFolderLeavesAWorkingStoreInMemory) {
    // A plain file stands where a folder is needed, so creating the folder fails whatever the
    // user's permissions are.
    WriteFile(_folder.File("not-a-folder"), "");
    _path = _folder.File("not-a-folder/prefs.db");
    auto store = OpenStore();
    EXPECT_FALSE(store->IsBackedByFile());
    EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Error, _path), 1u);

    store->SetInt("coins", 3);
    EXPECT_NO_THROW(store->Save());
    EXPECT_NO_THROW(store->Save());
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(Errors(), 1u); // said once, not on every save
}

TEST_F(SqlitePreferenceStoreTest, AFolderInThePlaceOfTheFileIsNotMovedAside) {
    // A folder at the path is no damaged store. It stays where it is, an error is logged in place
    // of the warning, and the values live in memory.
    fs::create_directories(_path);
    auto store = OpenStore();
    EXPECT_FALSE(store->IsBackedByFile());
    EXPECT_TRUE(store->SetAsidePath().empty());
    EXPECT_TRUE(fs::is_directory(_path));
    EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Error, _path), 1u);
    store->SetInt("a", 1);
    EXPECT_NO_THROW(store->Save());
}

// A full disk, made with a file size limit in a child process (it works for root too, where
// permissions do not): the failing save leaves the file as it was and the values in memory, and a
// later save writes them once there is room again.
TEST_F(SqlitePreferenceStoreTest, AFullDiskFailsTheSaveCleanlyAndALaterSaveCatchesUp) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->Save();
    }
    const ChildResult child = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        QuietLog log;
        auto* store = new SqlitePreferenceStore(_path, log.Log);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        store->SetInt("a", 2);
        store->SetInt("b", 3);
        store->Save();
        if (log.Messages.CountContaining(LogLevel::Error, _path) != 1)
            return 11;
        if (store->GetInt("a") != 2 || store->GetInt("b") != 3 || store->PendingChangeCount() != 2)
            return 12;
        if (StoredRows(_path) != "a=1")
            return 14; // the file is as it was before the failed save
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        store->Save();
        if (store->PendingChangeCount() != 0 || log.Messages.Count(LogLevel::Error) != 1)
            return 15;
        raise(SIGKILL); // no destructor: only the second Save can have written
        return 16;
    });
    ASSERT_TRUE(child.Killed) << "child failed check " << child.ExitCode;
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetInt("b"), 3);
    EXPECT_EQ(Warnings() + Errors(), 0u);
}

// Permissions do not stop root, so these two only run for other users.
TEST_F(SqlitePreferenceStoreTest, AReadOnlyFileIsReadAndAFailedSaveIsLogged) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write a read-only file";
    {
        auto store = OpenStore();
        // There is no Save here: closing the store at the end of the block writes the value.
        store->SetInt("a", 1);
    }
    fs::permissions(_path, fs::perms::owner_read);
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("a"), 1);
    store->SetInt("a", 2);
    EXPECT_NO_THROW(store->Save());
    EXPECT_EQ(store->GetInt("a"), 2);
    // Counted while the store is still open, so only the explicit save is behind this error.
    EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Error, _path), 1u);
}

// A file we may not read (mode 000) may well be intact: it is kept as it is, the game plays from
// memory with one error, and a later run that can read it finds everything. Root reads any file, so
// the store is opened in a child that gives up root first (or runs as the user it already is).
TEST_F(SqlitePreferenceStoreTest, AFileWeMayNotReadIsKeptAndTheGamePlaysFromMemory) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
    }
    const std::string before = ReadFile(_path);
    fs::permissions(_folder.Path(), fs::perms::all); // a user without rights of its own may enter
    fs::permissions(_path, fs::perms::none);
    const ChildResult child = RunInChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 20;
        if (access(_path.c_str(), R_OK) == 0)
            return 21; // this user can read it after all: nothing to test
        QuietLog log;
        SqlitePreferenceStore store(_path, log.Log);
        if (!store.SetAsidePath().empty() || store.IsBackedByFile())
            return 10;
        if (log.Messages.CountContaining(LogLevel::Error, _path) != 1 ||
            log.Messages.Count(LogLevel::Warning) != 0)
            return 11;
        store.SetInt("a", 2);
        store.Save();
        store.Save();
        return log.Messages.Count(LogLevel::Error) == 1 ? 0 : 12; // one error, not one a save
    });
    fs::permissions(_path, fs::perms::owner_read | fs::perms::owner_write);
    if (child.Exited && child.ExitCode == 21)
        GTEST_SKIP() << "no user here is kept out of a mode 000 file";
    ASSERT_TRUE(child.Exited && child.ExitCode == 0) << "child failed check " << child.ExitCode;
    EXPECT_EQ(ReadFile(_path), before) << "kept byte for byte";
    for (const auto& entry : fs::directory_iterator(_folder.Path()))
        EXPECT_FALSE(IsAsideName(entry.path().filename().string())) << entry.path();
    auto store = OpenStore(); // the next launch, able to read it
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(Warnings() + Errors(), 0u);
}

TEST_F(SqlitePreferenceStoreTest, ADroppedEntrysWarningNamesItsKey) {
    ExecSql(_path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                   "INSERT INTO prefs VALUES ('good', 5), ('c_wallet_0', 99999999999);");
    auto store = OpenStore();
    ASSERT_EQ(_log.Messages.CountContaining(LogLevel::Warning, "'c_wallet_0'"), 1u);
    EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Warning, "'good'"), 0u);
}

// Another program holds the file locked while the game starts: nothing can be read. The game plays
// from memory, says so once, and once the file is free a save reads it: what it holds stays the
// player's (this session started from nothing), what only this session made is written.
TEST_F(SqlitePreferenceStoreTest, AFileLockedAtStartIsReadAndWrittenOnceItIsFree) {
    {
        auto store = OpenStore();
        store->SetInt("qz_current_level", 50);
        store->SetInt("c_wallet_0", 5000);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto store = OpenStore();
    EXPECT_TRUE(store->WaitingToRead());
    EXPECT_EQ(_log.Messages.CountContaining(LogLevel::Warning, _path), 1u);
    EXPECT_EQ(Errors(), 0u);
    EXPECT_EQ(store->GetInt("qz_current_level", -1), -1);
    store->SetInt("qz_current_level", 1); // a round won from level 0
    store->SetInt("c_wallet_0", 20);
    store->SetInt("sound_enabled", 0); // a key the file does not have
    store->Save();                     // still locked: waits
    EXPECT_TRUE(store->WaitingToRead());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->Save();
    EXPECT_FALSE(store->WaitingToRead());
    EXPECT_EQ(store->GetInt("qz_current_level"), 50) << "the player's progress, not this session's guess";
    EXPECT_EQ(store->GetInt("c_wallet_0"), 5000);
    EXPECT_GE(_log.Messages.CountContaining(LogLevel::Warning, "'qz_current_level'"), 1u);
    store->SetInt("c_wallet_0", 20 + 30); // the session's own wallet goes on from its own count
    store->Save();
    store.reset();

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("qz_current_level"), 50);
    EXPECT_EQ(reopened->GetInt("c_wallet_0"), 5000);
    EXPECT_EQ(reopened->GetInt("sound_enabled", -1), 0) << "what only this session set is saved";
}

// Two copies of the game on one store: the later one says the store is in use and writes nothing,
// so neither undoes the other's progress; once the first has gone, the next launch owns it again.
TEST_F(SqlitePreferenceStoreTest, ASecondStoreOnTheSameFileSaysItIsInUseAndNeverWrites) {
    auto first = OpenStore();
    first->SetInt("c_wallet_0", 100);
    first->Save();

    const ChildResult child = RunInChild([&] {
        QuietLog log;
        SqlitePreferenceStore second(_path, log.Log);
        if (!second.InUseElsewhere() || log.Messages.CountContaining(LogLevel::Error, "in use") != 1)
            return 10;
        if (second.GetInt("c_wallet_0") != 100)
            return 11; // it still plays with the player's values
        second.SetInt("c_wallet_0", 1);
        second.Save();
        return log.Messages.Count(LogLevel::Error) == 1 ? 0 : 12;
    });
    ASSERT_TRUE(child.Exited && child.ExitCode == 0) << "child failed check " << child.ExitCode;
    first->SetInt("c_wallet_0", 150);
    first->Save();
    first.reset();
    auto next = OpenStore();
    EXPECT_FALSE(next->InUseElsewhere());
    EXPECT_EQ(next->GetInt("c_wallet_0"), 150);
    EXPECT_EQ(Warnings() + Errors(), 0u);
}

} // namespace
} // namespace platform

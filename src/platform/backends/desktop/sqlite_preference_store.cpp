// Implemented: preferences in one SQLite file (table prefs: key TEXT -> value INTEGER), read once
// when opened, written on Save() and on destruction in one durable transaction; a damaged file is
// moved aside; a file that cannot be opened (no permission) is kept and the store runs from memory;
// a file locked by another program at start is read and written once it is free; a second store on
// the same file (another copy of the game) reads it but never writes, and says so.
// Missing: no migration of older layouts (there are none yet).
#include "platform/backends/desktop/sqlite_preference_store.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000; // another copy of the game writing its settings
constexpr const char* CREATE_TABLE =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

std::string Lowercase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Finalizes on every path out of a function.
struct Statement {
    sqlite3_stmt* Handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &Handle, nullptr); }
    ~Statement() { sqlite3_finalize(Handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// The check lists every problem, one a line, under a "*** in database main ***" heading; the first
// one is enough for a log line.
std::string FirstProblem(const std::string& report) {
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        if (report.compare(start, 3, "***") != 0 && end > start)
            return report.substr(start, end - start);
        start = end + 1;
    }
    return report;
}

bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool IsBusy(int code) {
    code &= 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Up to a few keys, quoted, for a message: "'a', 'b' and 3 more".
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr std::size_t SHOWN = 5;
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < SHOWN; ++i)
        text += (i == 0 ? "'" : ", '") + keys[i].substr(0, 60) + "'";
    if (keys.size() > SHOWN)
        text += " and " + std::to_string(keys.size() - SHOWN) + " more";
    return text;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

struct SqlitePreferenceStore::OpenResult {
    enum class Status { Ok, Damaged, Busy, Failed } Outcome = Status::Ok;
    std::string Why;
    static OpenResult Ok() { return {}; }
    static OpenResult Damaged(std::string why) { return {Status::Damaged, std::move(why)}; }
    static OpenResult Busy(std::string why) { return {Status::Busy, std::move(why)}; }
    static OpenResult Failed(std::string why) { return {Status::Failed, std::move(why)}; }
    // A read that failed: damage, another program's lock, or trouble to report.
    static OpenResult Read(sqlite3* db, int rc, const char* what) {
        if (IsDamage(rc))
            return Damaged(sqlite3_errmsg(db));
        if (IsBusy(rc))
            return Busy(std::string("locked by another program: ") + sqlite3_errmsg(db));
        return Failed(std::string(what) + sqlite3_errmsg(db));
    }
};

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Log& log) : _path(std::move(path)), _log(log) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Commit();
    CloseDatabase();
    if (_lockFile >= 0)
        close(_lockFile);
}

bool SqlitePreferenceStore::TakeSessionLock() {
    // A lock of our own beside the file, not on it: SQLite's locks on the file go when any
    // descriptor of it in the process closes. The kernel drops this one when the process ends.
    _lockFile = open((_path + "-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lockFile < 0)
        return true; // a folder we cannot write to: nothing can be saved there anyway
    if (flock(_lockFile, LOCK_EX | LOCK_NB) == 0)
        return true;
    const bool held = errno == EWOULDBLOCK;
    close(_lockFile);
    _lockFile = -1;
    return !held;
}

void SqlitePreferenceStore::Open() {
    std::error_code ec;
    const fs::path folder = fs::path(_path).parent_path();
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
        _openError = "cannot create its folder '" + folder.string() + "': " + ec.message();
    } else {
        const bool ours = TakeSessionLock();
        OpenResult result = OpenAndLoad();
        if (result.Outcome == OpenResult::Status::Damaged && ours) {
            CloseDatabase();
            _values.clear();
            std::string failure;
            result = SetAside(result.Why, failure) ? OpenAndLoad() : OpenResult::Failed(failure);
        }
        if (result.Outcome == OpenResult::Status::Busy) {
            // Nothing read yet: the values come in with the first save that finds the file free.
            CloseDatabase();
            _values.clear();
            _waitingToRead = true;
            _log.Warning("preference store '" + _path + "' is " + result.Why +
                         "; playing without the saved preferences for now, reading and saving them "
                         "as soon as it is free");
            if (ours)
                return;
        }
        if (!ours) {
            // Two copies of the game writing one file would each undo the other's progress.
            CloseDatabase();
            _inUseElsewhere = true;
            _openError = "it is in use by another copy of the game";
        } else if (result.Outcome == OpenResult::Status::Ok) {
            return;
        } else {
            CloseDatabase();
            _openError = result.Why;
        }
    }
    _log.Error("preference store '" + _path + "': " + _openError +
               "; preferences are kept for this session only and the file is left as it is");
    _failureLogged = true;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenAndLoad() {
    std::error_code ec;
    const fs::file_status status = fs::status(_path, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status))
        return OpenResult::Failed("it is not a regular file");

    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string why = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        // An existing file that cannot be opened (no permission to read it) may be intact: it is
        // kept for a later run that can read it. A missing one that cannot be created means the
        // folder is not writable.
        const int error = _db != nullptr ? sqlite3_system_errno(_db) : 0;
        CloseDatabase();
        return existed
                   ? OpenResult::Failed("cannot be opened: " + why +
                                        (error != 0 ? std::string(" (") + std::strerror(error) + ")" : ""))
                   : OpenResult::Failed("cannot create the file: " + why);
    }
    // Waiting for a lock that was there at start, a save looks once and goes on: a frame must not
    // stall for it at every save.
    sqlite3_busy_timeout(_db, _waitingToRead ? 0 : BUSY_TIMEOUT_MS);
    // EXTRA is FULL plus a sync of the folder once the rollback journal is deleted: that deletion is
    // the commit, so without it a power cut right after Save could still undo the transaction.
    sqlite3_exec(_db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);

    // The first read of the file: garbage, a foreign file or damaged pages show here.
    {
        Statement check(_db, "PRAGMA quick_check");
        const int rc = check.Handle != nullptr ? sqlite3_step(check.Handle) : sqlite3_errcode(_db);
        if (rc == SQLITE_ROW && ColumnText(check.Handle, 0) != "ok")
            return OpenResult::Damaged("damaged: " + FirstProblem(ColumnText(check.Handle, 0)));
        if (rc != SQLITE_ROW)
            return OpenResult::Read(_db, rc, "cannot be read: ");
    }

    // The layout: our table with its two columns, or an empty database that we set up.
    std::vector<std::pair<std::string, bool>> columns; // name, part of the primary key
    {
        Statement info(_db, "PRAGMA table_info(prefs)");
        int rc = SQLITE_ERROR;
        while (info.Handle != nullptr && (rc = sqlite3_step(info.Handle)) == SQLITE_ROW)
            columns.emplace_back(Lowercase(ColumnText(info.Handle, 1)),
                                 sqlite3_column_int(info.Handle, 5) != 0);
        if (rc != SQLITE_DONE)
            return OpenResult::Read(_db, rc, "cannot be read: ");
    }
    if (columns.empty()) {
        Statement count(_db, "SELECT count(*) FROM sqlite_master");
        const int rc = count.Handle != nullptr ? sqlite3_step(count.Handle) : sqlite3_errcode(_db);
        if (rc != SQLITE_ROW)
            return OpenResult::Read(_db, rc, "cannot be read: ");
        if (sqlite3_column_int(count.Handle, 0) != 0)
            return OpenResult::Damaged("it is a database of something else (no prefs table)");
        const int created = sqlite3_exec(_db, CREATE_TABLE, nullptr, nullptr, nullptr);
        if (created != SQLITE_OK)
            return OpenResult::Read(_db, created, "cannot be written: ");
    } else {
        const std::vector<std::pair<std::string, bool>> expected{{"key", true}, {"value", false}};
        if (columns != expected)
            return OpenResult::Damaged("its prefs table has the wrong columns");
    }

    std::vector<std::string> skipped;
    std::map<std::string, int32_t, std::less<>> read;
    {
        Statement all(_db, "SELECT key, value FROM prefs");
        int rc = SQLITE_ERROR;
        while (all.Handle != nullptr && (rc = sqlite3_step(all.Handle)) == SQLITE_ROW) {
            const sqlite3_int64 value = sqlite3_column_int64(all.Handle, 1);
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(all.Handle, 0));
            std::string key(bytes != nullptr ? bytes : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(all.Handle, 0)));
            if (sqlite3_column_type(all.Handle, 0) != SQLITE_TEXT ||
                sqlite3_column_type(all.Handle, 1) != SQLITE_INTEGER || value < INT32_MIN ||
                value > INT32_MAX) {
                skipped.push_back(std::move(key));
                continue;
            }
            read[std::move(key)] = static_cast<int32_t>(value);
        }
        if (rc != SQLITE_DONE)
            return OpenResult::Read(_db, rc, "cannot be read: ");
    }
    if (!skipped.empty()) {
        _log.Warning("preference store '" + _path + "': " + std::to_string(skipped.size()) +
                     " entries are not 32-bit integers and were left out: " + KeyList(skipped));
    }
    OpenResult prepared = PrepareStatements();
    if (prepared.Outcome == OpenResult::Status::Ok)
        TakeIn(std::move(read));
    return prepared;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::PrepareStatements() {
    // Keys are only ever bound as parameters, never written into the SQL.
    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &_upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK)
        return OpenResult::Failed(std::string("cannot be prepared: ") + sqlite3_errmsg(_db));
    return OpenResult::Ok();
}

bool SqlitePreferenceStore::SetAside(const std::string& why, std::string& failure) {
    std::string aside = _path + ".corrupt-" + Timestamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = _path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(_path, aside, ec);
    if (ec) {
        failure = "it is unreadable (" + why + ") and could not be moved to '" + aside + "': " + ec.message();
        return false;
    }
    // A journal left beside it belongs to the old file; played back into a new one it would damage it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(_path + suffix, ec))
            fs::rename(_path + suffix, aside + suffix, ec);
    }
    _setAsidePath = aside;
    _log.Warning("preference store '" + _path + "' is unreadable (" + why + "); moved it to '" + aside +
                 "' and starting with no saved preferences");
    return true;
}

void SqlitePreferenceStore::CloseDatabase() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
    const auto found = _values.find(key);
    if (found != _values.end() && found->second == value)
        return;
    _values.insert_or_assign(std::string(key), value);
    if (_notWritten.find(key) == _notWritten.end())
        _pending.insert_or_assign(std::string(key), value);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end())
        _values.erase(found);
    if (_notWritten.find(key) == _notWritten.end())
        _pending.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePreferenceStore::TakeIn(std::map<std::string, int32_t, std::less<>> read) {
    if (!_waitingToRead) {
        _values = std::move(read);
        return;
    }
    // Read late, after this session began without the file: what the file holds is the player's
    // and wins over what this session made up from nothing. Those keys are not written this session.
    _waitingToRead = false;
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    std::vector<std::string> kept;
    for (auto& [key, value] : read) {
        if (_pending.erase(key) > 0) {
            kept.push_back(key);
            _notWritten.insert(key);
        }
        _values[key] = value;
    }
    if (kept.empty())
        _log.Info("preference store '" + _path + "' is free again: read, and saving");
    else
        _log.Warning("preference store '" + _path + "' is free again and was read; it keeps its own " +
                     KeyList(kept) + ": the changes this session made to them are not saved");
}

void SqlitePreferenceStore::Commit() {
    if (_waitingToRead && !_inUseElsewhere) {
        if (OpenAndLoad().Outcome != OpenResult::Status::Ok) {
            CloseDatabase();
            return; // still locked (or worse): the changes wait for the next save
        }
    }
    if (_pending.empty())
        return;
    if (_db == nullptr) {
        ReportSaveFailure(_openError);
        return;
    }
    std::string error;
    if (!WritePending(error)) {
        ReportSaveFailure(error);
        return;
    }
    _pending.clear();
    if (_failureLogged)
        _log.Info("preference store '" + _path + "': saved again");
    _failureLogged = false;
}

bool SqlitePreferenceStore::WritePending(std::string& error) {
    auto fail = [&] {
        error = sqlite3_errmsg(_db);
        sqlite3_reset(_upsert);
        sqlite3_reset(_delete);
        // Nothing is half written: the transaction goes, the changes stay pending for the next Save.
        if (!sqlite3_get_autocommit(_db))
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    for (const auto& [key, value] : _pending) {
        sqlite3_stmt* statement = value ? _upsert : _delete;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value)
            sqlite3_bind_int(statement, 2, *value);
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc != SQLITE_DONE)
            return fail();
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    return true;
}

void SqlitePreferenceStore::ReportSaveFailure(const std::string& why) {
    if (_failureLogged)
        return;
    _failureLogged = true;
    _log.Error("preference store '" + _path + "': cannot save (" + why +
               "); changes are kept in memory and saved when writing works again");
}

std::string DefaultPreferencePath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored: they would depend on the current folder.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        base = home != nullptr ? fs::path(home) / ".local" / "share" : fs::path(".");
    }
    const fs::path folder = base / "switchback";
    std::error_code ec;
    fs::create_directories(folder, ec); // a failure shows, with its reason, when the store opens
    return (folder / "prefs.db").string();
}

} // namespace platform

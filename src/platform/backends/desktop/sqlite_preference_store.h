#pragma once
// Implemented: preferences in one SQLite file (table prefs: key TEXT -> value INTEGER), read once
// when opened, written on Save() and on destruction in one durable transaction; a damaged file is
// moved aside; a file that cannot be opened (no permission) is kept and the store runs from memory;
// a file locked by another program at start is read and written once it is free; a second store on
// the same file (another copy of the game) reads it but never writes, and says so.
// Missing: no migration of older layouts (there are none yet).
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    // Creates the file's folders and the file when missing. Trouble is logged through `log` (which
    // must outlive the store), never thrown.
    SqlitePreferenceStore(std::string path, Log& log);
    ~SqlitePreferenceStore() override; // saves pending changes
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    const std::string& Path() const { return _path; }
    std::string Describe() const override { return "the preference store '" + _path + "'"; }
    // False once the file could not be opened: values then last only as long as this object.
    bool IsBackedByFile() const { return _db != nullptr; }
    // True while the file was locked by another program at every try so far: nothing read yet.
    bool WaitingToRead() const { return _waitingToRead; }
    // True when another store (another copy of the game) had the file first: this one never writes.
    bool InUseElsewhere() const { return _inUseElsewhere; }
    // Where a corrupt file was moved on opening; empty when none was.
    const std::string& SetAsidePath() const { return _setAsidePath; }
    // Changes not yet written (kept after a failed Save so the next one retries them).
    std::size_t PendingChangeCount() const { return _pending.size(); }

protected:
    void Commit() override;

private:
    struct OpenResult;
    OpenResult OpenAndLoad();
    OpenResult PrepareStatements();
    void Open();
    bool TakeSessionLock(); // false when another store holds the file
    void TakeIn(std::map<std::string, int32_t, std::less<>> read);
    bool SetAside(const std::string& why, std::string& failure);
    bool WritePending(std::string& error);
    void CloseDatabase();
    void ReportSaveFailure(const std::string& why);

    std::string _path;
    Log& _log;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, int32_t, std::less<>> _values;
    std::map<std::string, std::optional<int32_t>, std::less<>> _pending; // nullopt: delete
    std::set<std::string, std::less<>> _notWritten;                      // the file's own after a late read
    std::string _setAsidePath;
    int _lockFile = -1;
    bool _waitingToRead = false;
    bool _inUseElsewhere = false;
    std::string _openError;      // why there is no database, logged once at opening
    bool _failureLogged = false; // one error per run of failed saves, not one per Save
};

// $XDG_DATA_HOME/switchback/prefs.db when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/switchback/prefs.db; the folders are created.
std::string DefaultPreferencePath();

} // namespace platform

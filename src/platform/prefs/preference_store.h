#pragma once
// The player's saved settings and progress: 32-bit integers under text keys. Reads and writes work
// on memory; Save() makes every change durable before it returns, or, inside a PreferenceBatch, when
// the outermost batch ends: everything one event changes goes to storage in one transaction, so a
// kill leaves all of it or none. A store never throws at the game over storage trouble: it logs,
// keeps the values in memory and carries on.
#include "platform/core/presence.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class IPreferenceStore {
public:
    IPreferenceStore() = default;
    virtual ~IPreferenceStore() = default;
    IPreferenceStore(const IPreferenceStore&) = delete;
    IPreferenceStore& operator=(const IPreferenceStore&) = delete;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Flushes to storage now (durable when it returns), or at the end of the open batch.
    void Save();
    // True while a Save asked for inside a batch waits for the batch to end.
    bool SaveDue() const { return _saveDue; }
    bool InBatch() const { return _batchDepth > 0; }
    // Which store this is, for messages: "the preference store '/home/a/prefs.db'".
    virtual std::string Describe() const { return "the preference store"; }
    // For PreferenceStoreRef, which reads as null once the store is gone.
    const platform::Presence<IPreferenceStore>& Presence() const { return _presence; }

protected:
    // Writes every change since the last commit in one durable transaction.
    virtual void Commit() = 0;

private:
    friend class PreferenceBatch;
    platform::Presence<IPreferenceStore> _presence{this};
    int _batchDepth = 0;
    bool _saveDue = false;
};

// While one lives, Save() on its store only marks a save as due; the last batch to end commits once.
// Batches nest: a purchase opens one, and so does the frame it happens in.
class PreferenceBatch {
public:
    explicit PreferenceBatch(IPreferenceStore& store);
    ~PreferenceBatch(); // commits when it is the outermost and a save was asked for
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

private:
    PresenceRef<IPreferenceStore> _store;
};

// A store for what may outlive it (the wallets, the sound switch): null once the store is gone.
using PreferenceStoreRef = PresenceRef<IPreferenceStore>;

} // namespace platform

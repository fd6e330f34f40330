#pragma once
// LocalStoragePreferenceStore: the player's preferences in the page's local storage, one item per
// key, under the same key names as the desktop store, each value written as its decimal number.
// Everything is read once when the store opens; Save() writes the changes since the last save.
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace platform {

class LocalStoragePreferenceStore final : public IPreferenceStore {
public:
    // Trouble (storage switched off, full, an item that is not a number) is logged through `log`,
    // which must outlive the store, never thrown.
    explicit LocalStoragePreferenceStore(Log& log);
    ~LocalStoragePreferenceStore() override; // saves pending changes

    std::string Describe() const override { return "the page's local storage"; }
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    // False when the page has no usable local storage: values then last only as long as the page.
    bool IsBacked() const { return _backed; }

protected:
    void Commit() override;

private:
    Log& _log;
    bool _backed = false;
    std::map<std::string, int32_t, std::less<>> _values;
    std::map<std::string, std::optional<int32_t>, std::less<>> _pending; // nullopt: delete
    std::map<std::string, std::string, std::less<>> _unreadable;         // items that are not numbers
    mutable std::set<std::string, std::less<>> _unreadableWarned;
    bool _failureLogged = false;
};

} // namespace platform

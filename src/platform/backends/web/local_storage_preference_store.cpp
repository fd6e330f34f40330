// Implemented: preferences in window.localStorage (key -> decimal text), read in one go when the
// store opens, changes written on Save() and on destruction; storage that is switched off or full
// is logged once and the store runs from memory; an item that is not a 32-bit whole number (written
// by something else) is left as it is and reads as the default, with one warning.
// Missing: no notice of changes made by another tab of the same page (the last Save of a key wins).
#include "platform/backends/web/local_storage_preference_store.h"

#include "platform/backends/web/stored_items.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Every item as a JSON object text, or null when the page has no usable storage. The caller frees it.
// JavaScript, not C++:
// clang-format off
EM_JS(char*, sb_local_storage_read_all, (), {
    var items = {};
    try {
        var storage = window.localStorage;
        for (var i = 0; i < storage.length; ++i) {
            var key = storage.key(i);
            items[key] = storage.getItem(key);
        }
    } catch (e) {
        return 0;
    }
    var text = JSON.stringify(items);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// `changes` is a JSON object: key -> number, or null to delete. Returns null when all were
// written, else the browser's reason (the caller frees it).
// JavaScript, not C++:
// clang-format off
EM_JS(char*, sb_local_storage_write, (const char* changes), {
    try {
        var storage = window.localStorage;
        var items = JSON.parse(UTF8ToString(changes));
        for (var key in items) {
            if (items[key] === null)
                storage.removeItem(key);
            else
                storage.setItem(key, String(items[key]));
        }
        return 0;
    } catch (e) {
        var text = String(e && e.message ? e.message : e);
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});
// clang-format on

} // namespace

LocalStoragePreferenceStore::LocalStoragePreferenceStore(Log& log) : _log(log) {
    char* text = sb_local_storage_read_all();
    if (!text) {
        _log.Warning(
            "the page's local storage cannot be used; settings and progress last until the page closes");
        return;
    }
    _backed = true;
    StoredItems items = ReadStoredItems(text);
    std::free(text);
    _values = std::move(items.Values);
    _unreadable = std::move(items.Unreadable);
}

LocalStoragePreferenceStore::~LocalStoragePreferenceStore() {
    Commit();
}

int32_t LocalStoragePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (auto it = _values.find(key); it != _values.end())
        return it->second;
    if (auto bad = _unreadable.find(key);
        bad != _unreadable.end() && _unreadableWarned.insert(bad->first).second)
        _log.Warning("preference '" + bad->first + "' in the page's storage is not a whole number ('" +
                     bad->second.substr(0, 40) + "'); using " + std::to_string(defaultValue));
    return defaultValue;
}

void LocalStoragePreferenceStore::SetInt(std::string_view key, int32_t value) {
    std::string name(key);
    _unreadable.erase(name);
    _values[name] = value;
    _pending[std::move(name)] = value;
}

bool LocalStoragePreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void LocalStoragePreferenceStore::DeleteKey(std::string_view key) {
    std::string name(key);
    if (_values.erase(name) == 0 && _unreadable.erase(name) == 0)
        return;
    _pending[std::move(name)] = std::nullopt;
}

void LocalStoragePreferenceStore::Commit() {
    if (!_backed || _pending.empty())
        return;
    nlohmann::json changes = nlohmann::json::object();
    for (const auto& [key, value] : _pending)
        changes[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    const std::string text = changes.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* failure = sb_local_storage_write(text.c_str());
    if (!failure) {
        _pending.clear();
        _failureLogged = false;
        return;
    }
    if (!_failureLogged) // kept pending: the next Save tries again
        _log.Error(std::string("cannot save settings and progress in the page's storage: ") + failure);
    _failureLogged = true;
    std::free(failure);
}

} // namespace platform

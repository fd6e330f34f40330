/*
 * Keeps integer preferences in an ordered map; a lookup miss yields the caller's default and never
 * adds a key.
 */
#include "platform/prefs/memory_preference_store.h"

namespace platform {

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    // The map's transparent std::less<> finds by string_view directly, so a std::string is built
    // only when the key is new.
    const auto found = _values.find(key);
    if (found == _values.end())
        _values.emplace(std::string(key), value);
    else
        found->second = value;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end())
        _values.erase(found);
}

} // namespace platform

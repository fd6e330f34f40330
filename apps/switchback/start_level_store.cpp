#include "switchback/start_level_store.h"

#include "flow/progress/progression_info.h"

namespace switchback {

namespace {
bool IsLevelKey(std::string_view key) {
    return key == Modules::PlayerLevel::ProgressionInfo::CURRENT_LEVEL_SAVE_KEY;
}
} // namespace

int32_t StartLevelStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return IsLevelKey(key) ? _level : _store->GetInt(key, defaultValue);
}

void StartLevelStore::SetInt(std::string_view key, int32_t value) {
    if (IsLevelKey(key))
        _level = value;
    else
        _store->SetInt(key, value);
}

bool StartLevelStore::HasKey(std::string_view key) const {
    return IsLevelKey(key) || _store->HasKey(key);
}

void StartLevelStore::DeleteKey(std::string_view key) {
    // Forgetting the level reached starts again from the first one, as with a store of its own.
    if (IsLevelKey(key))
        _level = 0;
    else
        _store->DeleteKey(key);
}

} // namespace switchback

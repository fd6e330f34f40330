#include "flow/progress/progression_info.h"

#include "platform/prefs/preference_store.h"

namespace Modules::PlayerLevel {

void ProgressionInfo::Load(platform::IPreferenceStore& store) {
    CurrentLevel = store.GetInt(CURRENT_LEVEL_SAVE_KEY, 0);
}

void ProgressionInfo::Save(platform::IPreferenceStore& store) {
    store.SetInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel);
    store.Save();
}

} // namespace Modules::PlayerLevel

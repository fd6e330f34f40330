/*
 * Moves the shared level number between memory and the preference store, and keeps it within 0 to
 * MAX_LEVEL when loading and advancing. Advance changes memory only, so the new number outlasts
 * the run only after Save.
 */
#include "flow/progress/progression_info.h"

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

#include <optional>
#include <string>

namespace Modules::PlayerLevel {

namespace {

// The store is read at every start; one bad value is warned about once a run.
std::optional<int32_t> g_warnedAbout;

} // namespace

void ProgressionInfo::Load(platform::IPreferenceStore& store, platform::Log& log) {
    const int32_t stored = store.GetInt(CURRENT_LEVEL_SAVE_KEY, 0);
    CurrentLevel = stored < 0 ? 0 : stored > MAX_LEVEL ? MAX_LEVEL : stored;
    // An empty optional equals no number, so the first bad value always warns. A stored -3 gives
    // level 0 and one warning; loading -3 again is silent.
    if (CurrentLevel == stored || g_warnedAbout == stored)
        return;
    g_warnedAbout = stored;
    log.Warning(store.Describe() + ": the level number under '" + CURRENT_LEVEL_SAVE_KEY + "' is " +
                std::to_string(stored) + ", which no level has; playing level " +
                std::to_string(CurrentLevel) + " instead");
}

void ProgressionInfo::Save(platform::IPreferenceStore& store) {
    store.SetInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel);
    store.Save();
}

void ProgressionInfo::Advance() {
    if (CurrentLevel < MAX_LEVEL)
        ++CurrentLevel;
}

} // namespace Modules::PlayerLevel

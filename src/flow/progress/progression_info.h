#pragma once
// ProgressionInfo: the current level number (from 0), shared by the whole program and persisted
// in the preference store under "qz_current_level".
#include <cstdint>

namespace platform {
class IPreferenceStore;
}

namespace Modules::PlayerLevel {

struct ProgressionInfo {
    static constexpr const char* CURRENT_LEVEL_SAVE_KEY = "qz_current_level";
    static inline int32_t CurrentLevel = 0;

    // CurrentLevel <- the stored number, or 0 when there is none.
    static void Load(platform::IPreferenceStore& store);
    // Stores CurrentLevel and flushes the store at once.
    static void Save(platform::IPreferenceStore& store);
};

} // namespace Modules::PlayerLevel

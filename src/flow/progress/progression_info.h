#pragma once
// ProgressionInfo: the current level number (from 0), shared by the whole program and persisted
// in the preference store under "qz_current_level".
#include <cstdint>
#include <limits>

namespace platform {
class IPreferenceStore;
class Log;
} // namespace platform

namespace Modules::PlayerLevel {

struct ProgressionInfo {
    static constexpr const char* CURRENT_LEVEL_SAVE_KEY = "qz_current_level";
    // The largest level number the game counts to: one below the largest 32-bit number, so the
    // number shown to the player (one more) still fits.
    static constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max() - 1;
    static inline int32_t CurrentLevel = 0;

    // CurrentLevel <- the stored number, or 0 when there is none. A stored number the game cannot
    // use (below 0, above MAX_LEVEL) reads as 0 or MAX_LEVEL, with one warning naming the store
    // and the key.
    static void Load(platform::IPreferenceStore& store, platform::Log& log);
    // Stores CurrentLevel and flushes the store at once.
    static void Save(platform::IPreferenceStore& store);
    // The next level number; it stays at MAX_LEVEL rather than wrap.
    static void Advance();
};

} // namespace Modules::PlayerLevel

#pragma once
// The level-spawning contract, shared by both spawners and the clean-up.
#include "platform/catalogue/load_handle.h"

#include <cstdint>
#include <string>

namespace Modules::LevelSpawner {

// One-frame request: spawn this level number.
struct SpawnLevelSignal {
    int32_t LevelID = 0;
};
// One-frame notice: the new level is in place.
struct LevelSpawnedSignal {};
// The entity belongs to the spawned level.
struct LevelEntityTag {};
// The entity belongs to the previous level and goes once the next one is in place.
struct CleanEntityTag {};
// The spawn record's template has been instantiated.
struct AssetSpawnedTag {};

// The spawn record of one catalogue load.
struct AddressableLevelAsset {
    platform::LoadHandle Handle;
    float StartTime = 0.0f;   // TimeService.Time when the load was asked for
    std::string TargetAddres; // the address asked for
    int32_t LevelID = 0;      // the level number it was asked for (for the event report)
    std::string Failure;      // why the level is not in play: its load failed or it was refused
    int64_t FailedFrames = 0; // frames since then; the failure is logged once, then counted here
};

// The level failure the game is left with, if the last level asked for failed: a program that ends
// on it says so (the headless run exits non-zero). Empty once a level is in place.
struct UnresolvedLevelFailure {
    static inline std::string Message;
    static inline std::string Cause; // what the catalogue said of the failed load, if it said anything
    static inline int64_t Frames = 0;
};

} // namespace Modules::LevelSpawner

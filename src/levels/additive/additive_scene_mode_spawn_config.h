#pragma once
// AdditiveSceneModeSpawnConfig: the level scenes of the additive-scene spawner, played in authored
// order once and then shuffled (from _shuffleStartId on) under the "levels_collection_s" save key.
#include "levels/collection/random_id_shuffle.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Modules::LevelSpawner {

enum class SceneSwitchMode : int32_t { KeepMainSceneAsActive = 0, SetLevelSceneAsActive = 1 };

class AdditiveSceneModeSpawnConfig final : public platform::DataAsset {
    SB_OBJECT(AdditiveSceneModeSpawnConfig)
public:
    static constexpr const char* SHUFFLE_SAVE_KEY = "levels_collection_s";

    void Fields(platform::FieldVisitor& v) override;
    void Init(platform::IPreferenceStore& prefs, platform::Random& random);
    std::string GetWithShuffle(int id);
    std::string GetCurrentSceneIndex(int currentLevel) { return GetWithShuffle(currentLevel); }
    // Every name followed by ";".
    std::string ToConfigString() const;
    // Names split at ";", trimmed, empty pieces dropped; replaces the list only if one remains.
    void ApplyConfigFromString(const std::string& from);

    SceneSwitchMode SwitchMode = SceneSwitchMode::KeepMainSceneAsActive;
    std::vector<std::string> SceneNames;
    int32_t ShuffleStartId() const { return _shuffleStartId; }
    void SetShuffleStartId(int32_t id) { _shuffleStartId = id; }

private:
    std::string Describe() const;
    // SceneNames[index mod count]; a clear error instead of a read outside the list.
    const std::string& Wrapped(int64_t index) const;

    int32_t _shuffleStartId = 0;
    std::unique_ptr<RandomIDShuffle> randomIDShuffle;
};

} // namespace Modules::LevelSpawner

template <> struct platform::EnumNames<Modules::LevelSpawner::SceneSwitchMode> {
    static constexpr EnumName Names[] = {{"KeepMainSceneAsActive", 0}, {"SetLevelSceneAsActive", 1}};
};

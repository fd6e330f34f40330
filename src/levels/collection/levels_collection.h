#pragma once
// LevelsCollection: the levels of the game in play order, as asset-catalogue addresses, and the rule
// that picks a level for a level number once the first pass through them is over.
#include "levels/collection/overfill_strategy.h"
#include "levels/collection/random_id_shuffle.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
class IPreferenceStore;
class Random;
} // namespace platform

namespace Modules::LevelSpawner {

class LevelsCollection final : public platform::DataAsset {
    SB_OBJECT(LevelsCollection)
public:
    static constexpr const char* SHUFFLE_SAVE_KEY = "levels_collection_a";

    void Fields(platform::FieldVisitor& v) override {
        v("_overfillStrategy", _overfillStrategy);
        v("_shuffleStartId", _shuffleStartId);
        v("Levels", Levels);
    }

    // Call once before any lookup. Resets a shuffle start at or past the end to 0 and restores the
    // shuffle position from the store (whatever the strategy). Throws std::invalid_argument, naming
    // the asset, when Levels is empty. Both references must outlive the collection's use.
    void Init(platform::IPreferenceStore& prefs, platform::Random& random);
    // The engine's preference store and random generator.
    void Init(platform::Engine& engine);

    // The address of the level for level number `id` (id >= 0).
    std::string Get(int32_t id);
    std::string GetWithShuffle(int32_t id);
    // Past the first pass a fresh draw over the whole list on every call; stores nothing.
    std::string GetWithRandomOverFill(int32_t id);
    // Any entry; for tools, the spawners do not use it.
    std::string GetRandom();

    OverfillStrategy GetOverfillStrategy() const { return _overfillStrategy; }
    void SetOverfillStrategy(OverfillStrategy strategy) { _overfillStrategy = strategy; }
    int32_t ShuffleStartId() const { return _shuffleStartId; }
    void SetShuffleStartId(int32_t id) { _shuffleStartId = id; }
    // Null before Init.
    const RandomIDShuffle* GetRandomIDShuffle() const { return randomIDShuffle.get(); }

    // Play order; at least one address.
    std::vector<std::string> Levels;

private:
    std::string Describe() const;
    int32_t Length() const { return static_cast<int32_t>(Levels.size()); }
    // Levels[index mod length], with a clear error instead of undefined behaviour for bad input.
    const std::string& Wrapped(int64_t index) const;
    platform::Random& GetRandomSource() const;

    OverfillStrategy _overfillStrategy = OverfillStrategy::Loop;
    int32_t _shuffleStartId = 0;
    // Run-time state only: made by Init, never listed in Fields, so it is neither loaded nor cloned.
    std::unique_ptr<RandomIDShuffle> randomIDShuffle;
    platform::Random* _random = nullptr;
};

} // namespace Modules::LevelSpawner

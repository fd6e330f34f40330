#pragma once
// AddressableLevelSpawner: turns a level request into a catalogue load, and a finished load (at
// least 0.3 s of game time after the request) into the level on screen: the instance, one root
// entity for it and one entity per active view element. The previous level is marked for the
// clean-up, which removes it in the frame the new one is in place. A load that fails, or a level the
// game's ILevelCheck refuses, leaves the record failed: logged once, then its frames counted.
#include "ecs/ecs.h"
#include "frame/ecs/time_service.h"
#include "levels/collection/levels_collection.h"
#include "levels/loading/level_loading_view.h"
#include "levels/spawning/level_check.h"
#include "levels/spawning/level_components.h"
#include "platform/core/engine.h"

namespace Modules::LevelSpawner {

class AddressableLevelSpawner final : public ecs::ISystem {
public:
    static constexpr float MIN_LOAD_SECONDS = 0.3f;
    static constexpr const char* LOAD_FAILED_HELP = "docs/troubleshooting.md#level-load-failed";

    AddressableLevelSpawner(LevelsCollection* levelsCollection, LevelLoadingView* view);
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
        in(_currentAsset);
        in(_prevAsset);
        in(_levelEntity);
        in(_time);
        in(_engine);
        in.Optional(_check);
    }
    void Run() override;

    static std::string LoadFailedMessage(const std::string& address);

private:
    void SpawnLevel(ecs::Entity record);
    // Logs the failure once (the record counts the frames after), and leaves it unresolved.
    void Fail(AddressableLevelAsset& asset, const std::string& message);
    bool ViewPresent() const { return _loadingViewPresents && _loadingView; }

    ecs::Filter<ecs::Inc<SpawnLevelSignal>> _signal;
    ecs::Filter<ecs::Inc<AddressableLevelAsset>, ecs::Exc<AssetSpawnedTag>> _currentAsset;
    ecs::Filter<ecs::Inc<AddressableLevelAsset, AssetSpawnedTag>> _prevAsset;
    ecs::Filter<ecs::Inc<LevelEntityTag>> _levelEntity;
    Root::ECS::TimeService* _time = nullptr;
    ecs::World* _world = nullptr;
    platform::Engine* _engine = nullptr;
    const ILevelCheck* _check = nullptr;
    platform::Ref<LevelLoadingView> _loadingView;
    LevelsCollection* _levelsCollection;
    bool _loadingViewPresents;
};

} // namespace Modules::LevelSpawner

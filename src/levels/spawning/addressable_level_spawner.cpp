#include "levels/spawning/addressable_level_spawner.h"

#include "platform/catalogue/asset_catalogue.h"
#include "platform/data/template.h"
#include "views/view_hub/scene_view.h"
#include "views/view_hub/view_element.h"

namespace Modules::LevelSpawner {

AddressableLevelSpawner::AddressableLevelSpawner(LevelsCollection* levelsCollection, LevelLoadingView* view)
    : _loadingView(view), _levelsCollection(levelsCollection), _loadingViewPresents(view != nullptr) {
}

std::string AddressableLevelSpawner::LoadFailedMessage(const std::string& address) {
    return "<color=darkblue>LevelSpawner:</color> AssetCatalog load operation failed "
           "<color=red>FailedAdress: " +
           address + "</color>\nLOOK AT: " + LOAD_FAILED_HELP + " \n\n";
}

void AddressableLevelSpawner::Run() {
    const float now = _time->Time;
    for (ecs::Entity record : _currentAsset) {
        AddressableLevelAsset& asset = _world->Get<AddressableLevelAsset>(record);
        const float elapsed = now - asset.StartTime;
        if (!asset.Failure.empty() || asset.Handle.Status() == platform::LoadStatus::Failed) {
            Fail(asset, LoadFailedMessage(asset.TargetAddres));
            // What the catalogue found (the file and the place in it) goes with the failure, so a
            // run that ends on it says why.
            if (UnresolvedLevelFailure::Cause.empty())
                UnresolvedLevelFailure::Cause = asset.Handle.Error();
            continue;
        }
        if (asset.Handle.IsDone() && elapsed > MIN_LOAD_SECONDS) {
            if (const std::string problem = _check ? _check->Problem(*asset.Handle.Result()) : "";
                !problem.empty()) {
                Fail(asset, "level " + std::to_string(asset.LevelID) + " (templates/" +
                                asset.Handle.Result()->Path() + ") is refused: " + problem);
                continue;
            }
            SpawnLevel(record);
            continue;
        }
        if (ViewPresent()) {
            // The bar shows the smaller of the real progress and the elapsed share of the minimum time.
            const float t = elapsed / MIN_LOAD_SECONDS;
            const float f = asset.Handle.PercentComplete();
            _loadingView->RecordProgress(asset.Handle.IsDone() ? t : (f < t ? f : t));
        }
    }

    if (_signal.IsEmpty())
        return;
    for (ecs::Entity previous : _prevAsset)
        _world->Get<CleanEntityTag>(previous);
    const ecs::Entity record = _world->NewEntity();
    AddressableLevelAsset& asset = _world->Get<AddressableLevelAsset>(record);
    ecs::Entity last = ecs::Entity::Null();
    for (ecs::Entity request : _signal)
        last = request;
    asset.LevelID = _world->Get<SpawnLevelSignal>(last).LevelID;
    asset.TargetAddres = _levelsCollection->Get(asset.LevelID);
    asset.Handle = _engine->Catalogue().Load(asset.TargetAddres);
    asset.StartTime = now;
    for (ecs::Entity e : _levelEntity)
        _world->Get<CleanEntityTag>(e);
    if (_loadingView)
        _loadingView->Show();
}

void AddressableLevelSpawner::Fail(AddressableLevelAsset& asset, const std::string& message) {
    if (asset.Failure.empty()) {
        asset.Failure = message;
        _engine->GetLog().Error(message);
    }
    ++asset.FailedFrames;
    if (UnresolvedLevelFailure::Message != asset.Failure)
        UnresolvedLevelFailure::Cause.clear();
    UnresolvedLevelFailure::Message = asset.Failure;
    UnresolvedLevelFailure::Frames = asset.FailedFrames;
}

void AddressableLevelSpawner::SpawnLevel(ecs::Entity record) {
    AddressableLevelAsset& asset = _world->Get<AddressableLevelAsset>(record);
    platform::SceneObject& instance = _engine->Instantiate(*asset.Handle.Result());
    // Listed before any entity exists, so elements the spawning adds are not picked up.
    std::vector<ViewHub::ViewElement*> elements = instance.GetComponentsInChildren<ViewHub::ViewElement>();

    const ecs::Entity root = _world->NewEntity();
    ViewHub::SceneView& view = _world->Get<ViewHub::SceneView>(root);
    view.SceneObject = &instance;
    view.Transform = instance.GetTransform();
    _world->Get<LevelEntityTag>(root);

    for (ViewHub::ViewElement* element : elements) {
        const ecs::Entity e = _world->NewEntity();
        _world->Get<LevelEntityTag>(e);
        element->Spawn(e, *_world);
    }
    _world->Get<AssetSpawnedTag>(record);
    _world->Get<LevelSpawnedSignal>(record);
    UnresolvedLevelFailure::Message.clear();
    UnresolvedLevelFailure::Cause.clear();
    UnresolvedLevelFailure::Frames = 0;
    _engine->Report().Post("level_spawned", {{"level", asset.LevelID}, {"address", asset.TargetAddres}});
    if (ViewPresent())
        _loadingView->Hide();
}

} // namespace Modules::LevelSpawner

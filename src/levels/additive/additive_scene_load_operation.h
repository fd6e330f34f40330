#pragma once
// One additive-scene level request on its way through the spawner's three phases.
#include "platform/core/scene_operation.h"

#include <memory>
#include <string>

namespace Modules::LevelSpawner {

struct AdditiveSceneLoadOperation {
    std::string TargetSceneName;
    float StartTime = 0.0f;           // TimeService.Time when the request was taken
    bool IsPrevSceneUnloaded = false; // the previous level scene is gone and the target is loading
    std::shared_ptr<platform::SceneOperation> CurrentOp; // the unload or load in progress
    bool EntitiesCleared = false;                        // the previous level's entities are destroyed
    int LevelID = 0;                                     // the level number asked for (for the event report)
};

} // namespace Modules::LevelSpawner

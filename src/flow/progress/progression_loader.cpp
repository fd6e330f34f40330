/*
 * Fills the shared level number on waking, then lets the action set in data decide what is
 * removed.
 */
#include "flow/progress/progression_loader.h"

#include "flow/progress/progression_info.h"
#include "platform/core/engine.h"

namespace Modules::PlayerLevel {

void ProgressionInfoSaveDataLoader::Awake() {
    ProgressionInfo::Load(GetEngine().Prefs(), GetEngine().GetLog());
    switch (_afterLoad) {
    case AfterLoadAction::RemoveComponent:
        GetEngine().Destroy(*this);
        break;
    case AfterLoadAction::RemoveSceneObject:
        // Takes the whole scene object, not just this loader.
        GetEngine().Destroy(Owner());
        break;
    case AfterLoadAction::DoNothing:
        break;
    }
}

} // namespace Modules::PlayerLevel

/*
 * Hands the type registry the one behaviour here that reads saved progress when it awakes.
 */
#include "flow/flow_types.h"

#include "flow/progress/progression_loader.h"
#include "platform/core/type_registry.h"

namespace Modules::PlayerLevel {

void RegisterFlowTypes(platform::TypeRegistry& types) {
    types.Register<ProgressionInfoSaveDataLoader>();
}

} // namespace Modules::PlayerLevel

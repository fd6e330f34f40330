/*
 * Fills the type registry with the classes that race data files use, one Register call per class,
 * and keeps no state of its own.
 */
#include "gameplay/race_core_types.h"

#include "gameplay/actors/actor_template.h"
#include "gameplay/actors/climber_form_view.h"
#include "gameplay/actors/glider_form_view.h"
#include "gameplay/actors/ride_form_view.h"
#include "gameplay/actors/scooter_form_view.h"
#include "gameplay/movement/move_config.h"
#include "gameplay/obstacles/bulldozer_trigger.h"
#include "gameplay/terrain/segment_templates.h"
#include "gameplay/terrain/terrain_template.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterRaceCoreTypes(platform::TypeRegistry& types) {
    types.Register<ActorTemplate>();
    types.Register<BikeFormView>();
    types.Register<BulldozerFormView>();
    types.Register<ScooterFormView>();
    types.Register<ClimberFormView>();
    types.Register<GliderFormView>();
    // The base template is registered beside the five segment classes derived from it, so each of
    // the six has its own line; a further segment class for level files needs one too.
    types.Register<TerrainTemplate>();
    types.Register<RunningTerrain>();
    types.Register<WaterTerrain>();
    types.Register<ClimbTerrain>();
    types.Register<FlyTerrain>();
    types.Register<ObstaclesTerrain>();
    types.Register<BulldozerTrigger>();
    types.Register<MoveConfig>();
}

} // namespace Modules::CT

#include "game/game_types.h"

#include "economy/currency/currency_installer.h"
#include "flow/flow_types.h"
#include "frame/app/app_types.h"
#include "frame/container/container_types.h"
#include "frame/ecs/frame_ecs_types.h"
#include "game/ct_provider.h"
#include "levels/levels_types.h"
#include "platform/core/type_registry.h"
#include "views/views_types.h"

namespace Modules::CT {

void RegisterGameTypes(platform::TypeRegistry& types) {
    Root::ContainerComponentModel::RegisterContainerTypes(types);
    Root::ECS::RegisterFrameEcsTypes(types);
    App::RegisterAppTypes(types);
    PlayerLevel::RegisterFlowTypes(types);
    ViewHub::RegisterViewTypes(types);
    LevelSpawner::RegisterLevelTypes(types);
    types.Register<Currency::CurrencyInstaller>();
    types.Register<CTProvider>();
}

} // namespace Modules::CT

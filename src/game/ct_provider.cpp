#include "game/ct_provider.h"

#include "flow/states/game_states.h"
#include "flow/states/state_cleanup_system.h"
#include "frame/container/app_container.h"
#include "game/game_init.h"
#include "game/handlers/state_handlers.h"
#include "platform/core/engine.h"

namespace Modules::CT {

using namespace Modules::EventGroup;

std::unique_ptr<ecs::Systems> CTProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                     ecs::Systems&) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    if (!Root::ContainerComponentModel::AppContainer::Instance()) {
        platform::Engine& engine = GetEngine();
        engine.GetLog().Warning(std::string(MISSING_CONTAINER_WARNING) +
                                "\nLOOK AT: " + MISSING_CONTAINER_HELP);
        engine.Haptics().Vibrate();
        engine.LoadScene(0);
        return group;
    }
    // The order is the game's: later systems rely on what earlier ones did in the same frame.
    group->Add<GameInit>();
    // State clean-up comes after every gameplay system and before the state entry handlers, so a
    // state requested by gameplay is entered in the same frame.
    group->Add<StateCleanupSystem>();
    // OnRestartRoundEnter before OnNextLevelEnter: the NextLevelState it asks for is entered this frame.
    group->Add<EventHandlers::OnRestartRoundEnter>();
    group->Add<EventHandlers::OnNextLevelEnter>();
    group->Add<EventHandlers::OnGamePlayStateEnter>();
    group->Add<EventHandlers::OnRoundCompletedEnter>();
    group->Add<EventHandlers::OnRoundFailedEnter>();

    endFrame.OneFrame<StateEnter>();
    return group;
}

} // namespace Modules::CT

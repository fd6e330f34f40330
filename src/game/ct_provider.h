#pragma once
// CTProvider: the game's own systems provider. Builds the "CTGame" group with every gameplay
// system in one fixed order and registers the game's one-frame components on "EndFrame". Started
// without the start scene (no application container), it warns, vibrates once and loads the start
// scene instead.
#include "economy/upgrades/economy_config.h"
#include "frame/ecs/systems_provider.h"
#include "gameplay/ai/ai_config.h"
#include "gameplay/camera_focus/camera_framing.h"
#include "gameplay/form_buttons/change_form_buttons_config.h"
#include "gameplay/hud/result_words.h"
#include "gameplay/movement/move_config.h"
#include "levels/spawning/level_check.h"
#include "platform/core/data_asset.h"

namespace Modules::CT {

class CTProvider final : public platform::DataAsset, public Root::ECS::ISystemsProvider {
    SB_OBJECT(CTProvider)
public:
    static constexpr const char* GROUP_NAME = "CTGame";
    static constexpr const char* MISSING_CONTAINER_WARNING =
        "<color=darkblue>DozizaVerodovi:</color> App container not initialized, resolved via init scene load";
    static constexpr const char* MISSING_CONTAINER_HELP =
        "docs/troubleshooting.md#app-container-not-initialized";

    void Fields(platform::FieldVisitor& v) override;
    // The economy's upgrades keep their levels under keys nothing else in the game uses.
    platform::FieldProblem CheckFields() const override;
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

private:
    // Handed to their systems when the group is built, not through injection.
    platform::Ref<MoveConfig> _moveConfig;
    platform::Ref<AiDefaultConfig> _aiDefaultConfig;
    platform::Ref<ChangeFormButtonsConfig> _buttonsConfig;
    // Rewards and upgrades; a game without it pays nothing and upgrades nothing.
    platform::Ref<Currency::EconomyConfig> _economy;
    // What the result screens say by place and margin; without it, the place and margin alone.
    platform::Ref<ResultWords> _resultWords;
    // Where the gameplay camera stands; without it the camera follows the racer as placed.
    platform::Ref<CameraFraming> _cameraFraming;
    // Handed to the level spawner: levels that cannot be raced are refused when they load.
    std::unique_ptr<LevelSpawner::ILevelCheck> _levelCheck;
};

} // namespace Modules::CT

#pragma once
// A form change the rules refuse (a climber on a wall, a racer inside the water, wall or gap its
// form is made for, the climb-up pause) is shown to the player instead of doing nothing silently.
// RefusedPressSystem runs after BlockFormChangingSystem has marked this frame's blocks and before
// ChangeFormSystem drops the request: it posts a FormChangeRefused for the player's request.
#include "ecs/ecs.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/form_change.h"
#include "gameplay/components/terrain_type.h"
#include "platform/core/engine.h"

namespace Modules::CT {

// One-frame, on an entity of its own: the player asked for this form and was refused.
struct FormChangeRefused {
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;
};

class RefusedPressSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_blocked);
        in.Optional(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, PlayerTag, ChangeFormCall, BlockFormChanging>> _blocked;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT

#pragma once
// ChangeFormSystem: during play, carries out this frame's form change requests (ChangeFormCall)
// of the actors not blocked from changing. A request that is blocked, or made outside play, is
// dropped with the frame, not postponed.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/form_change.h"
#include "platform/core/engine.h"

namespace Modules::CT {

class ChangeFormSystem final : public ecs::ISystem {
public:
    static constexpr const char* FORM_CHANGED_EVENT = "form_changed";

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_gameplay);
        in(_changeFormCalls);
        in(_engine);
    }
    void Run() override;

private:
    void ChangeForm(ecs::Entity entity, Actor& actor, TerrainType kind);

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<Actor, ChangeFormCall>, ecs::Exc<BlockFormChanging>> _changeFormCalls;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT

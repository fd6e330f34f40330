#pragma once
// GameInit: first system of the game group. Before the first frame it loads the level progress
// record and requests the first state.
#include "ecs/ecs.h"
#include "platform/core/engine.h"

namespace Modules::CT {

class GameInit final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_engine);
    }
    void Init() override;

private:
    ecs::World* _world = nullptr;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT

#pragma once
// BlockFormChangingSystem: every frame, in every game state, marks with BlockFormChanging the
// actors that may not change form in this frame: a climber on or next to a wall; an actor alone
// inside a water, wall or gap segment with the form made for it (any other form may still be left,
// so a racer that stopped there can take the right one); an actor in the climb-up pause.
#include "ecs/ecs.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"

namespace Modules::CT {

class BlockFormChangingSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_actors);
        in(_climbers);
    }
    void Run() override;

    // Whether an actor whose current form is built for `form`, standing on a segment of kind
    // `first` and, when `hasSecond`, also on one of kind `second`, is blocked.
    static bool IsBlocked(TerrainType form, TerrainType first, bool hasSecond, TerrainType second);
    // Whether `actor` may not change form now, with the form it has now and the segments this
    // frame's terrain detection found under it.
    static bool IsBlocked(ecs::World& world, ecs::Entity actor);

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, OnTerrainTag>> _actors;
    ecs::Filter<ecs::Inc<Actor, ClimbingUpTag>> _climbers;
};

} // namespace Modules::CT

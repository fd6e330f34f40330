#pragma once
// ChooseActionSystem: every frame, in every game state, decides what each actor on a segment does
// from the one or two segments under it, its current form and whether obstacles block its way, and
// gives it the matching phase tag and speed. Actors on no segment get no phase tag and stand.
#include "ecs/ecs.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/movement/move_config.h"

namespace Modules::CT {

class ChooseActionSystem final : public ecs::ISystem {
public:
    explicit ChooseActionSystem(const MoveConfig* moveConfig) : _moveConfig(moveConfig) {}

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_actors);
    }
    void Run() override;

    // The action on a segment of kind `terrainType` with a form of kind `actorType`. The obstacle
    // flag matters only on Running and Obstacles segments.
    static ActionType GetAction(TerrainType terrainType, TerrainType actorType, bool blockedByObstacles);
    // The better of two actions; `useSecondTerrain` tells whether the pick came from the second
    // segment (it does when both are equal).
    static ActionType GetBestAction(ActionType firstAction, ActionType secondAction, bool& useSecondTerrain);
    // The speed of an action, units per second (0 for Stop).
    static float SpeedOf(ActionType action, const MoveConfig& config);

private:
    void Apply(ecs::Entity actor, ActionType action, const Terrain* chosen);
    const MoveConfig& Config() const;

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, OnTerrainTag>> _actors;
    const MoveConfig* _moveConfig;
};

} // namespace Modules::CT

#include "gameplay/actions/choose_action_system.h"

#include "gameplay/components/form_change.h"
#include "gameplay/components/terrain_kind.h"

#include <stdexcept>

namespace Modules::CT {

namespace {

// The action of a form on open ground (running ground, or an obstacle field with nothing ahead).
ActionType OnGround(TerrainType form) {
    switch (form) {
    case TerrainType::Running:
        return ActionType::Run;
    case TerrainType::Climb:
        return ActionType::WalkClimber;
    case TerrainType::Fly:
        return ActionType::WalkWingsuit;
    case TerrainType::Obstacles:
        return ActionType::WalkBulldozer;
    // A Water form ends up here, so it stands still on open ground.
    default:
        return ActionType::Stop;
    }
}

// Highest first.
constexpr ActionType PRIORITY[] = {
    ActionType::Run,   ActionType::WalkWingsuit,  ActionType::Fly,        ActionType::Swim,
    ActionType::Climb, ActionType::WalkBulldozer, ActionType::WalkClimber};

} // namespace

ActionType ChooseActionSystem::GetAction(TerrainType terrainType, TerrainType actorType,
                                         bool blockedByObstacles) {
    switch (terrainType) {
    case TerrainType::Running:
        return blockedByObstacles ? ActionType::Stop : OnGround(actorType);
    case TerrainType::Water:
        return actorType == TerrainType::Water ? ActionType::Swim : ActionType::Stop;
    case TerrainType::Climb:
        return actorType == TerrainType::Climb ? ActionType::Climb : ActionType::Stop;
    case TerrainType::Fly:
        return actorType == TerrainType::Fly ? ActionType::Fly : ActionType::Stop;
    case TerrainType::Obstacles:
        // With nothing ahead the field counts as open ground, so a Climb form gets WalkClimber.
        // Once blocked, only the Obstacles form keeps going.
        if (!blockedByObstacles)
            return OnGround(actorType);
        return actorType == TerrainType::Obstacles ? ActionType::WalkBulldozer : ActionType::Stop;
    default:
        return ActionType::Stop;
    }
}

ActionType ChooseActionSystem::GetBestAction(ActionType firstAction, ActionType secondAction,
                                             bool& useSecondTerrain) {
    useSecondTerrain = false;
    // The first hit from the top is the better action: for WalkClimber and Climb the loop stops at
    // Climb. Stop is not in the list, so two Stops fall through with the flag still false.
    for (ActionType action : PRIORITY) {
        if (action != firstAction && action != secondAction)
            continue;
        useSecondTerrain = secondAction == action;
        return action;
    }
    return ActionType::Stop;
}

void ChooseActionSystem::Run() {
    _actors.Each([&](ecs::Entity e, const Actor& actor, const OnTerrainTag& on) {
        const TerrainType form = FormKind(actor);
        const bool blocked = _world->Has<BlockedByObstaclesTag>(e);
        bool useSecond = false;
        const ActionType action =
            GetBestAction(GetAction(SegmentKind(*_world, on.TerrainEntity), form, blocked),
                          GetAction(SegmentKind(*_world, on.SecondTerrainEntity), form, blocked), useSecond);
        // The end points must come from the segment that won. With Stop on the first and Fly on
        // the second, the second's Terrain is passed.
        Apply(e, action, _world->TryGet<Terrain>(useSecond ? on.SecondTerrainEntity : on.TerrainEntity));
    });
}

// Checked at each use, not in the constructor: the system can be built without a config and throws
// at the first actor that needs a speed.
const MoveConfig& ChooseActionSystem::Config() const {
    if (!_moveConfig)
        throw std::logic_error("ChooseActionSystem has no MoveConfig: set the game provider's _moveConfig");
    return *_moveConfig;
}

float ChooseActionSystem::SpeedOf(ActionType action, const MoveConfig& config) {
    switch (action) {
    case ActionType::Stop:
        return 0.0f;
    case ActionType::WalkClimber:
        return config.ClimberOnLand;
    case ActionType::Run:
        return config.Runner;
    case ActionType::Swim:
        return config.Swimmer;
    case ActionType::Climb:
        return config.Climber;
    case ActionType::Fly:
        return config.Wingsuit;
    case ActionType::WalkWingsuit:
        return config.WingsuitOnLand;
    case ActionType::WalkBulldozer:
        return config.Bulldozer;
    }
    return 0.0f;
}

void ChooseActionSystem::Apply(ecs::Entity actor, ActionType action, const Terrain* chosen) {
    const float speed = SpeedOf(action, Config());
    switch (action) {
    case ActionType::Stop:
        return;
    case ActionType::Swim:
        _world->Get<SwimmingTag>(actor).Speed = speed;
        return;
    case ActionType::Climb: {
        ClimbingTag& climb = _world->Get<ClimbingTag>(actor);
        climb.Speed = speed;
        climb.FinalPoint = chosen->FinalPoint;
        climb.FinalUpPoint = chosen->FinalUpPoint;
        return;
    }
    case ActionType::Fly: {
        FlyingTag& fly = _world->Get<FlyingTag>(actor);
        fly.Speed = speed;
        fly.FinalPoint = chosen->FinalPoint;
        return;
    }
    case ActionType::WalkClimber:
    case ActionType::Run:
    case ActionType::WalkWingsuit:
    case ActionType::WalkBulldozer:
        _world->Get<MovingTag>(actor).Speed = speed;
        return;
    }
}

} // namespace Modules::CT

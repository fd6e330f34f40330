/*
 * Multiplies Speed in whichever movement tags the player's entity holds.
 */
#include "gameplay/upgrades/speed_upgrade_system.h"

namespace Modules::CT {

namespace {
template <typename Tag> void Scale(ecs::World& world, ecs::Entity e, float factor) {
    if (Tag* tag = world.TryGet<Tag>(e))
        tag->Speed *= factor;
}
} // namespace

void SpeedUpgradeSystem::Init() {
    if (_economy && _engine)
        _factor = _economy->SpeedFactor(_engine->Prefs());
}

void SpeedUpgradeSystem::Run() {
    // Refreshing before the factor test lets a new upgrade count in this same run.
    if (!_raceStart.IsEmpty())
        Init();
    if (_factor == 1.0f)
        return;
    _player.Each([&](ecs::Entity e) {
        // Scaling is in place: unless speeds are set afresh each frame, 5 at factor 1.2 becomes 6,
        // then 7.2.
        Scale<MovingTag>(*_world, e, _factor);
        Scale<SwimmingTag>(*_world, e, _factor);
        Scale<FlyingTag>(*_world, e, _factor);
        Scale<ClimbingTag>(*_world, e, _factor);
    });
}

} // namespace Modules::CT

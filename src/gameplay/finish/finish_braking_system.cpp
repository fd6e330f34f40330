#include "gameplay/finish/finish_braking_system.h"

#include "gameplay/movement/track_step.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::CT {

namespace {

// The speed the racer is going at in this frame, on whatever it moves by.
float CurrentSpeed(ecs::World& world, ecs::Entity e) {
    if (const MovingTag* moving = world.TryGet<MovingTag>(e))
        return moving->Speed;
    if (const SwimmingTag* swimming = world.TryGet<SwimmingTag>(e))
        return swimming->Speed;
    return 0.0f;
}

} // namespace

float FinishBrakingSystem::Deceleration() const {
    if (!_moveConfig)
        throw std::logic_error("FinishBrakingSystem has no MoveConfig: set the game provider's _moveConfig");
    return _moveConfig->FinishBraking;
}

void FinishBrakingSystem::Run() {
    if (_finished.IsEmpty() && _braking.IsEmpty())
        return;
    // A new finisher starts braking from the speed it crossed at.
    for (ecs::Entity e : _finished)
        _world->Get<FinishBraking>(e).Speed = CurrentSpeed(*_world, e);
    const float dt = _timeService->DeltaTime;
    const float slowed = Deceleration() * dt;
    if (!_gameplay.IsEmpty()) {
        for (ecs::Entity e : _braking) {
            FinishBraking& braking = _world->Get<FinishBraking>(e);
            braking.Speed = std::max(0.0f, braking.Speed - slowed);
            if (MovingTag* moving = _world->TryGet<MovingTag>(e))
                moving->Speed = std::min(moving->Speed, braking.Speed);
            if (SwimmingTag* swimming = _world->TryGet<SwimmingTag>(e))
                swimming->Speed = std::min(swimming->Speed, braking.Speed);
        }
    } else if (!_roundOver.IsEmpty() || !_lost.IsEmpty()) {
        for (ecs::Entity e : _braking) {
            FinishBraking& braking = _world->Get<FinishBraking>(e);
            if (braking.Speed <= 0.0f)
                continue;
            braking.Speed = std::max(0.0f, braking.Speed - slowed);
            if (platform::Transform* transform = _world->Get<ViewHub::SceneView>(e).Transform.Get())
                StepAlongTrack(*transform, braking.Speed, dt);
        }
    }
}

} // namespace Modules::CT

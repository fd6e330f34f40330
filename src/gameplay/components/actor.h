#pragma once
// The racer: Actor and whose it is (PlayerTag or AI), what it does this frame (ActionType) and the
// phase tags that say how it moves in this frame. MovingTag, SwimmingTag, FlyingTag and ClimbingTag
// are one-frame components, at most one of them per actor; ClimbingUpTag stays from the end of a
// climb until the climb-up pause is over.
#include "gameplay/actors/form_view.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/particles/particle_system.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Modules::CT {

enum class ActionType : int32_t {
    Stop = 0,
    WalkClimber = 1,
    Run = 2,
    Swim = 3,
    Climb = 4,
    Fly = 5,
    WalkWingsuit = 6,
    WalkBulldozer = 7,
};

struct Actor {
    std::vector<platform::Ref<AFormView>> Forms; // fixed after spawn
    platform::Ref<AFormView> CurrentForm;
    platform::Ref<platform::ParticleSystem> SwapFx; // played on every form change
    // The obstacle sensor: a sphere cast from the origin along +z, as long as the origin is far
    // from the end point.
    platform::TransformRef SphereCastOrigin;
    platform::TransformRef SphereCastEnd;
    float SphereCastRadius = 0.0f;
    int32_t ObstaclesLayerMask = 0;
};

// The player's actor.
struct PlayerTag {};

// Every other actor.
struct AI {
    float TimeToThink = 0.0f; // seconds left; counts down while positive
    bool AlreadyThought = false;
};

struct MovingTag {
    float Speed = 0.0f; // units per second
};

struct SwimmingTag {
    float Speed = 0.0f;
};

struct FlyingTag {
    float Speed = 0.0f;
    platform::TransformRef FinalPoint; // the gap's landing point
};

struct ClimbingTag {
    float Speed = 0.0f;
    platform::TransformRef FinalPoint;   // the wall's top edge
    platform::TransformRef FinalUpPoint; // where the actor stands after getting over the edge
};

struct ClimbingUpTag {
    float Timer = 0.0f; // seconds since the pause began
    glm::vec3 FinalUpPos{0.0f};
    float AnimationTime = 0.0f; // pause length, seconds
};

} // namespace Modules::CT

#pragma once
// TimeService: the only clock systems read. The time systems copy the engine clock into it at the
// start of every frame and physics step, so all systems of a frame see the same values.

namespace Modules::Root::ECS {

struct TimeService {
    float Time = 0.0f;           // engine time since start, at the beginning of this frame
    float DeltaTime = 0.0f;      // duration of the previous frame
    float FixedDeltaTime = 0.0f; // length of one physics step
};

} // namespace Modules::Root::ECS

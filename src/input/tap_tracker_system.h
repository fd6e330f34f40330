#pragma once
// TapTrackerSystem: turns the engine's pointer-0 state of this frame into screen tap signals.
// The release and press signals each stay until the tracker's run in the next frame, so every
// system of the loop, before or after the tracker, sees a tap exactly once. A press in the frame
// right after another one only clears the earlier signal: two presses that close together read as
// one. The hold signal exists exactly while the pointer is down.
#include "ecs/ecs.h"
#include "input/input_components.h"
#include "platform/core/engine.h"

namespace Modules::UserInput {

class TapTrackerSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_ecsWorld);
        in(_up);
        in(_down);
        in(_filter);
        in(_engine);
    }
    void Run() override;

private:
    ecs::Filter<ecs::Inc<OnScreenTapUp>> _up;
    ecs::Filter<ecs::Inc<OnScreenTapDown>> _down;
    ecs::World* _ecsWorld = nullptr;
    ecs::Filter<ecs::Inc<OnScreenHold>> _filter;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::UserInput

/*
 * Copies the engine clock into the injected TimeService, with one system for each loop. The frame
 * system writes Time and DeltaTime, the physics one only FixedDeltaTime, so a physics step reads
 * the Time set by the last per-frame run.
 */
#pragma once
#include "ecs/ecs.h"
#include "frame/ecs/time_service.h"
#include "platform/core/clock.h"

namespace Modules::Root::ECS {

// First system of the per-frame loop.
class FrameTimeSystem final : public ecs::ISystem {
public:
    explicit FrameTimeSystem(const platform::Clock& clock) : _clock(clock) {}
    void Inject(ecs::Injector& in) override { in(_time); }
    void Run() override {
        _time->Time = _clock.Time();
        _time->DeltaTime = _clock.DeltaTime();
    }

private:
    const platform::Clock& _clock;
    // Null until Inject has run; Run uses it unchecked, so the loop needs its TimeService injected
    // before it first runs.
    TimeService* _time = nullptr;
};

// First system of the physics-step loop.
class FixedTimeSystem final : public ecs::ISystem {
public:
    explicit FixedTimeSystem(const platform::Clock& clock) : _clock(clock) {}
    void Inject(ecs::Injector& in) override { in(_time); }
    void Run() override { _time->FixedDeltaTime = _clock.FixedDeltaTime(); }

private:
    const platform::Clock& _clock;
    TimeService* _time = nullptr;
};

} // namespace Modules::Root::ECS

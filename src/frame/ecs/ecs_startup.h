#pragma once
// EcsStartup: owns the game scene's one ECS world and its two loops. Enabling it builds a fresh
// world and asks every provider for its group; the per-frame loop runs in Update, the physics-step
// loop in FixedUpdate; disabling or destroying it tears everything down.
//
// Per-frame loop:     FrameTimeSystem, each provider's group in list order, "EndFrame".
// Physics-step loop:  FixedTimeSystem, each fixed provider's group, "FixedUpdateEndFrame".
// Besides the TimeService, both loops get the Engine injected, for engine services.
#include "ecs/ecs.h"
#include "frame/ecs/time_service.h"
#include "platform/core/behaviour.h"

namespace platform {
class Engine;
}

#include <memory>
#include <vector>

namespace Modules::Root::ECS {

class EcsStartup final : public platform::Behaviour {
    SB_OBJECT(EcsStartup)
public:
    void Fields(platform::FieldVisitor& v) override;
    // Every entry of both lists is a systems provider.
    platform::FieldProblem CheckFields() const override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override { Cleanup(); }
    void OnDestroy() override { Cleanup(); }

    std::vector<platform::Ref<platform::Object>>& SystemProviders() { return _systemProviders; }
    std::vector<platform::Ref<platform::Object>>& FixedUpdateSystemProviders() {
        return _fixedUpdateSystemProviders;
    }
    // Null while disabled.
    ecs::World* World() const { return _world.get(); }
    ecs::Systems* Systems() const { return _systems.get(); }
    ecs::Systems* FixedUpdateSystems() const { return _fixedUpdateSystems.get(); }
    TimeService* Time() const { return _timeService.get(); }

private:
    void Cleanup();

    std::vector<platform::Ref<platform::Object>> _systemProviders;
    std::vector<platform::Ref<platform::Object>> _fixedUpdateSystemProviders;
    std::unique_ptr<ecs::World> _world;
    std::unique_ptr<ecs::Systems> _systems;
    std::unique_ptr<ecs::Systems> _fixedUpdateSystems;
    std::unique_ptr<TimeService> _timeService;
};

// The first enabled start-up in the loaded scenes (tools and bots reach the game's world through it).
EcsStartup* FindEcsStartup(platform::Engine& engine);

} // namespace Modules::Root::ECS

#include "frame/ecs/ecs_startup.h"

#include "frame/ecs/systems_provider.h"
#include "frame/ecs/time_systems.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"

namespace Modules::Root::ECS {

void EcsStartup::Fields(platform::FieldVisitor& v) {
    v("_systemProviders", _systemProviders);
    v("_fixedUpdateSystemProviders", _fixedUpdateSystemProviders);
}

namespace {
// A null entry or one that provides no systems would leave its group out, and the game without
// what that group does (no level, no input), so the scene is refused instead.
platform::FieldProblem CheckProviders(const std::vector<platform::Ref<platform::Object>>& providers,
                                      const char* field) {
    for (std::size_t i = 0; i < providers.size(); ++i) {
        const platform::Object* entry = providers[i].Get();
        const std::string at = "/" + std::string(field) + "/" + std::to_string(i);
        if (!entry)
            return {at, "expected a systems provider, found null"};
        if (!dynamic_cast<const ISystemsProvider*>(entry))
            return {at, std::string("expected a systems provider, found a ") + entry->TypeName()};
    }
    return {};
}

// Asks each entry that is a systems provider, in list order; other entries are skipped.
void AddProviderGroups(std::vector<platform::Ref<platform::Object>>& providers, ecs::World& world,
                       ecs::Systems& endFrame, ecs::Systems& top) {
    // An empty entry casts to null and is skipped like one of another type.
    for (std::size_t i = 0; i < providers.size(); ++i)
        if (auto* provider = dynamic_cast<ISystemsProvider*>(providers[i].Get()))
            top.Add(provider->GetSystems(world, endFrame, top));
}
} // namespace

platform::FieldProblem EcsStartup::CheckFields() const {
    if (platform::FieldProblem problem = CheckProviders(_systemProviders, "_systemProviders"))
        return problem;
    return CheckProviders(_fixedUpdateSystemProviders, "_fixedUpdateSystemProviders");
}

void EcsStartup::OnEnable() {
    platform::Engine& engine = GetEngine();
    _world = std::make_unique<ecs::World>();
    _systems = std::make_unique<ecs::Systems>(*_world);
    _fixedUpdateSystems = std::make_unique<ecs::Systems>(*_world, "FixedUpdateSystems");
    auto fixedEndFrame = std::make_unique<ecs::Systems>(*_world, "FixedUpdateEndFrame");
    auto endFrame = std::make_unique<ecs::Systems>(*_world, "EndFrame");
    _systems->Add<FrameTimeSystem>(engine.Time());
    _fixedUpdateSystems->Add<FixedTimeSystem>(engine.Time());

    AddProviderGroups(_systemProviders, *_world, *endFrame, *_systems);
    AddProviderGroups(_fixedUpdateSystemProviders, *_world, *fixedEndFrame, *_fixedUpdateSystems);

    _timeService = std::make_unique<TimeService>();
    // The providers have already filled this group through GetSystems, yet it joins the loop only
    // now so that it runs after theirs.
    _systems->Add(std::move(endFrame));
    // Both loops get the same TimeService as a raw pointer, so it must outlive them; Cleanup
    // therefore resets it last.
    _systems->Inject<TimeService>(_timeService.get());
    _systems->Inject<platform::Engine>(&engine);
    _fixedUpdateSystems->Add(std::move(fixedEndFrame));
    _fixedUpdateSystems->Inject<TimeService>(_timeService.get());
    _fixedUpdateSystems->Inject<platform::Engine>(&engine);

    _systems->Init();
    _fixedUpdateSystems->Init();
}

void EcsStartup::Update() {
    if (_systems)
        _systems->Run();
}

void EcsStartup::FixedUpdate() {
    if (_fixedUpdateSystems)
        _fixedUpdateSystems->Run();
}

void EcsStartup::Cleanup() {
    // Both loops were built on *_world, so they are destroyed before it. On a second call both
    // loop pointers are null and nothing below the next check runs.
    if (_fixedUpdateSystems) {
        _fixedUpdateSystems->Destroy();
        _fixedUpdateSystems.reset();
    }
    if (!_systems)
        return;
    _systems->Destroy();
    _systems.reset();
    _world->Destroy();
    _world.reset();
    _timeService.reset();
}

// Goes through the scenes and their root objects in order and takes a non-null World() as the sign
// of an enabled start-up; null means there is none.
EcsStartup* FindEcsStartup(platform::Engine& engine) {
    for (platform::Scene* scene : engine.LoadedScenes())
        for (platform::SceneObject* root : scene->RootObjects())
            for (EcsStartup* startup : root->GetComponentsInChildren<EcsStartup>())
                if (startup->World())
                    return startup;
    return nullptr;
}

} // namespace Modules::Root::ECS

#pragma once
// ScreenSwitchSystem: carries out screen requests (ShowScreenTag entities) in the order they were
// posted. On the request's layer the requested screen is shown (again, if it is showing already:
// its chain restarts and OnShow is raised again) and whichever other screen was active is hidden; a
// screen not made yet is instantiated under the screens root from the collection's template. A
// request for NO_SCREEN_ID only hides. Every request is consumed and makes one UIUpdate entity.
//
// A request whose id the collection has no template for (or whose template's root has no
// ECSUIScreen) is dropped with a warning, once per layer and id; the layer's screens were walked
// first, so its active screen is hidden all the same. Every Show and Hide it makes is
// posted to the engine's event report as "screen_shown" / "screen_hidden" {layer, id}.
//
// Needs the Engine injected.
#include "ecs/ecs.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screens_collection.h"

#include <set>
#include <utility>

namespace Modules::UICoreECS {

class ScreenSwitchSystem final : public ecs::ISystem {
public:
    ScreenSwitchSystem(platform::Ref<ScreensCollection> screensCollection, platform::TransformRef screensRoot)
        : _screensCollection(std::move(screensCollection)), _screensRoot(screensRoot) {}

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_filter);
        in(_screens);
        in(_engine);
    }
    void Run() override;

private:
    void Handle(const ShowScreenTag& request);
    void Create(const ShowScreenTag& request);
    // Whether to tell about a request that cannot be served; true once per layer and id.
    bool FirstMiss(const ShowScreenTag& request);
    void Post(const char* event, int layer, int id);

    ecs::Filter<ecs::Inc<ShowScreenTag>> _filter;
    ecs::Filter<ecs::Inc<UIScreen>> _screens;
    ecs::World* _world = nullptr;
    bool _screenFound = false;
    platform::Ref<ScreensCollection> _screensCollection;
    platform::TransformRef _screensRoot;
    platform::Engine* _engine = nullptr;
    std::set<std::pair<int, int>> _reported; // layer, id
};

} // namespace Modules::UICoreECS

/*
 * Turns queued screen requests into shown, hidden and newly created screens. Each request passes
 * from Run to Handle, which walks the known screens of its layer and falls through to Create only
 * when no live screen had the wanted id. Create looks up a template, instantiates it and records
 * the result as a UIScreen entity, which later walks find again. The _screenFound member carries
 * the walk's outcome out of the lambda, so it is valid only within one Handle call.
 */
#include "ui/screens/screen_switch_system.h"

#include "ui/screens/ecs_ui_screen.h"

#include <string>

namespace Modules::UICoreECS {

void ScreenSwitchSystem::Run() {
    _filter.Each([&](ecs::Entity entity, const ShowScreenTag& tag) {
        // Handle adds entities and components while this request is being served, so it works from
        // a copy and not from a reference into component storage.
        const ShowScreenTag request = tag;
        Handle(request);
        _world->Get<UIUpdate>(_world->NewEntity());
        _world->DelEntity(entity);
    });
}

void ScreenSwitchSystem::Handle(const ShowScreenTag& request) {
    _screenFound = false;
    // A fresh walk per request, so a screen created by an earlier request of this run is seen.
    _screens.Each([&](ecs::Entity entity, UIScreen& screen) {
        if (screen.Layer != request.Layer)
            return;
        ECSUIScreen* behaviour = screen.Screen.Get();
        // Leaving _screenFound false here is what lets Create make a replacement, even when this
        // entry has the requested id.
        if (!behaviour) {
            // Its object is gone: the entry stays, and a new screen is made for the id when asked.
            screen.Active = false;
            return;
        }
        if (screen.ID == request.ID) {
            screen.Active = true;
            behaviour->Show();
            Post("screen_shown", screen.Layer, screen.ID);
            _world->Get<ScreenUpdateTag>(entity);
            _screenFound = true;
        } else if (screen.Active) {
            screen.Active = false;
            behaviour->Hide();
            Post("screen_hidden", screen.Layer, screen.ID);
        }
    });
    // With screen 1 active on layer 0, a request for screen 2 there hides 1 in the walk, finds no
    // 2 and creates it.
    if (!_screenFound && request.ID != NO_SCREEN_ID)
        Create(request);
}

void ScreenSwitchSystem::Create(const ShowScreenTag& request) {
    const ScreensCollection* collection = _screensCollection.Get();
    const platform::Template* screenTemplate =
        collection ? collection->GetScreen(request.ID, request.Layer) : nullptr;
    const std::string which =
        "screen " + std::to_string(request.ID) + " on layer " + std::to_string(request.Layer);
    if (!screenTemplate) {
        if (FirstMiss(request))
            _engine->GetLog().Warning("No template for " + which +
                                      (collection ? " in screens collection '" + collection->Name() + "'"
                                                  : " (no screens collection is set)") +
                                      "; the request is dropped");
        return;
    }
    // Checked on the template, before instantiating, so a bad template leaves no stray object or
    // entity and the component can be dereferenced below.
    if (!screenTemplate->Root().GetComponent<ECSUIScreen>()) {
        if (FirstMiss(request))
            _engine->GetLog().Warning("The template '" + screenTemplate->Path() + "' for " + which +
                                      " has no ECSUIScreen on its root object; the request is dropped");
        return;
    }
    const ecs::Entity entity = _world->NewEntity();
    platform::SceneObject* parent = _screensRoot ? &_screensRoot->Owner() : nullptr;
    platform::SceneObject& object =
        _engine->Instantiate(*screenTemplate, parent ? parent->GetScene() : nullptr, parent);
    ECSUIScreen& screen =
        object.GetComponent<ECSUIScreen>()->Init(*_world, entity, request.ID, request.Layer);
    // The entry starts active, so the next request for another id on this layer will hide this
    // screen.
    _world->Get<UIScreen>(entity) = UIScreen{request.Layer, request.ID, true, &screen};
    screen.Show();
    Post("screen_shown", request.Layer, request.ID);
    _world->Get<ScreenUpdateTag>(entity);
}

bool ScreenSwitchSystem::FirstMiss(const ShowScreenTag& request) {
    // The insertion succeeds only for a new pair: (0, 7) gives true once and then false, while (1,
    // 7) still gives true. Both kinds of warning share this set.
    return _reported.emplace(request.Layer, request.ID).second;
}

void ScreenSwitchSystem::Post(const char* event, int layer, int id) {
    _engine->Report().Post(event, {{"layer", layer}, {"id", id}});
}

} // namespace Modules::UICoreECS

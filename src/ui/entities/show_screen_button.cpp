/*
 * Turns a button click or a wired "Action" call into a ShowScreenTag request. Awake subscribes to
 * the button, and Init later supplies the world that Action writes to.
 */
#include "ui/entities/show_screen_button.h"

#include "ui/screens/screen_components.h"

namespace Modules::UICoreECS {

void ShowScreenButton::Awake() {
    if (platform::Button* button = _button.Get())
        button->OnClick().AddListener([self = platform::Ref<ShowScreenButton>(this)] {
            if (ShowScreenButton* alive = self.Get()) // the button may outlive this element
                alive->Action();
        });
}

void ShowScreenButton::Init(ecs::World& world, ecs::Entity) {
    _world = &world;
}

bool ShowScreenButton::CallMethod(std::string_view method) {
    if (method != "Action")
        return false;
    Action();
    return true;
}

void ShowScreenButton::Action() {
    if (!_world)
        return;
    // Each call makes its own entity, so two clicks leave two requests.
    auto& request = _world->Get<ShowScreenTag>(_world->NewEntity());
    request.Layer = _targetLayer;
    request.ID = _targetID;
}

} // namespace Modules::UICoreECS

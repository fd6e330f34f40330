#pragma once
// ShowScreenButton: a UI entity whose button click asks for screen _targetID on layer
// _targetLayer (NO_SCREEN_ID hides the layer). It listens from the moment its object wakes, and
// asks nothing until its screen has handed it the world.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "platform/core/fields.h"
#include "platform/ui/button.h"
#include "ui/entities/aui_entity.h"

#include <string_view>

namespace Modules::UICoreECS {

class ShowScreenButton final : public AUIEntity {
    SB_OBJECT(ShowScreenButton)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_button", _button);
        v("_targetID", _targetID);
        v("_targetLayer", _targetLayer);
    }
    void Awake() override;
    // Stores the world only.
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Offers "Action" to wired events.
    bool CallMethod(std::string_view method) override;
    void Action();

    void SetTarget(int layer, int id) {
        _targetLayer = layer;
        _targetID = id;
    }

private:
    platform::Ref<platform::Button> _button;
    int _targetID = 0;
    int _targetLayer = 0;
    ecs::WorldRef _world; // null once the start-up has freed the world
};

} // namespace Modules::UICoreECS

#pragma once
// WordEventButton: a UI entity whose button click runs Do(). It listens from the moment its scene
// object is created; Do() runs whether or not the screen has initialised it yet, so a derived
// action that needs the world checks it.
#include "ecs/world_ref.h"
#include "platform/core/fields.h"
#include "platform/ui/button.h"
#include "ui/entities/aui_entity.h"

namespace Modules::UICoreECS {

class WordEventButton : public AUIEntity {
public:
    static constexpr const char* StaticTypeName() { return "WordEventButton"; }
    void Fields(platform::FieldVisitor& v) override { v("_button", _button); }
    void Awake() override {
        if (platform::Button* button = _button.Get())
            button->OnClick().AddListener([self = platform::Ref<WordEventButton>(this)] {
                if (WordEventButton* alive = self.Get()) // the button may outlive this element
                    alive->Do();
            });
    }
    void Init(ecs::World& world, ecs::Entity screen) override {
        _world = &world;
        _screen = screen;
    }
    // The action of a click.
    virtual void Do() = 0;

protected:
    platform::Ref<platform::Button> _button;
    ecs::WorldRef _world; // null once the start-up has freed the world
    ecs::Entity _screen{};
};

} // namespace Modules::UICoreECS

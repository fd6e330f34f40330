#pragma once
// UICoreSystemsProvider: builds the "UICore" group:
//   one-frame removal of ScreenUpdateTag (so a tag lives from the switch until the group's next
//   run), ScreenSwitchSystem;
// and registers UIUpdate as one-frame on the loop's end-of-frame group, so displays later in the
// frame see it.
//
// _uiRoot is the scene object under which screens are created (its transform is the parent); when
// unset, the provider's own object is. _screens is the ScreensCollection data asset; its templates
// stay loaded from the moment the group is built.
#include "frame/ecs/systems_provider.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"
#include "ui/screens/screens_collection.h"

namespace Modules::UICoreECS {

class UICoreSystemsProvider final : public platform::Behaviour, public Root::ECS::ISystemsProvider {
    SB_OBJECT(UICoreSystemsProvider)
public:
    static constexpr const char* GROUP_NAME = "UICore";

    void Fields(platform::FieldVisitor& v) override {
        v("_uiRoot", _uiRoot);
        v("_screens", _screens);
    }
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    void Configure(platform::SceneObject* uiRoot, ScreensCollection* screens) {
        _uiRoot = uiRoot;
        _screens = screens;
    }

private:
    platform::Ref<platform::SceneObject> _uiRoot;
    platform::Ref<ScreensCollection> _screens;
};

} // namespace Modules::UICoreECS

/*
 * Assembles the system group that serves screen requests, passing it the screens collection and
 * the transform that new screens are parented to.
 */
#include "ui/screens/ui_core_systems_provider.h"

#include "platform/core/engine.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_switch_system.h"

namespace Modules::UICoreECS {

std::unique_ptr<ecs::Systems> UICoreSystemsProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                                ecs::Systems&) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    platform::SceneObject& root = _uiRoot ? *_uiRoot : Owner();
    if (ScreensCollection* screens = _screens.Get())
        screens->KeepScreensLoaded(GetEngine().Templates());
    group->OneFrame<ScreenUpdateTag>();
    group->Add<ScreenSwitchSystem>(_screens, platform::TransformRef(root.GetTransform()));
    // Registered on the caller's group, not this one, because UIUpdate must outlive this group's
    // run to reach later systems.
    endFrame.OneFrame<UIUpdate>();
    return group;
}

} // namespace Modules::UICoreECS

/*
 * Builds the input group around the tap tracker, and registers the pointer tags with the caller's
 * endFrame systems instead of the returned group, so their one-frame removal belongs to the end of
 * the frame.
 */
#include "input/user_input_systems.h"

#include "input/input_components.h"
#include "input/tap_tracker_system.h"

namespace Modules::UserInput {

std::string UserInputSystems::GroupName() const {
    return Name().empty() ? NameFromPath(AssetPath()) : Name();
}

std::unique_ptr<ecs::Systems> UserInputSystems::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                           ecs::Systems&) {
    auto group = std::make_unique<ecs::Systems>(world, GroupName());
    group->Add<TapTrackerSystem>();
    endFrame.OneFrame<PointerDown>();
    endFrame.OneFrame<PointerClick>();
    endFrame.OneFrame<PointerUp>();
    return group;
}

} // namespace Modules::UserInput
